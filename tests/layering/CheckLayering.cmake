# Fails when a file includes across the layers. Every .h and .cpp file below each folder of the
# core (CORE_FOLDERS, comma-separated) is read, whether the folder holds sources or headers only.
#   - The core includes no Qt header and nothing from app/, dialogs/ or qt/.
#   - model/ includes nothing from html/ or import/.
#   - html/ (writing markup) includes nothing from import/ (reading tables in); import/ takes from
#     html/ only the tag case (html/CasedTag.h), for the line breaks it writes into cell texts, and
#     the HTML5 form's CSS vocabulary (html/Html5Style.h), which it reads back.
#   - forms/ (the other markup languages) includes nothing from import/, and neither model/ nor
#     html/ includes anything from forms/.
#   - The HTML parser's types stay inside import/: outside it no file of the core or the shell
#     includes <gumbo.h> or a header of import/ that includes it, directly or through another.
#   - convert/ (the command-line converter) includes no Qt header and nothing from the shell.
#   - The shell includes downwards only: dialogs/ nothing from app/, qt/ nothing from app/ or
#     dialogs/.
set(faults "")
set(include_line "^[ \t]*#[ \t]*include[ \t]*")

# Each line of a .h or .cpp file below `folder` that matches `pattern` is a fault, unless it also
# matches the pattern after EXCEPT.
function(check_folder folder pattern what)
    cmake_parse_arguments(PARSE_ARGV 3 check "" "EXCEPT" "")
    file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(path IN LISTS files)
        file(STRINGS "${path}" hits REGEX "${pattern}")
        foreach(hit IN LISTS hits)
            if(check_EXCEPT AND hit MATCHES "${check_EXCEPT}")
                continue()
            endif()
            file(RELATIVE_PATH name "${SOURCE_DIR}" "${path}")
            string(STRIP "${hit}" hit)
            list(APPEND faults "${name}: ${hit} (${what})")
        endforeach()
    endforeach()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" core_folders "${CORE_FOLDERS}")
foreach(folder IN LISTS core_folders)
    # A folder named wrongly would be checked for nothing.
    file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    if(NOT files)
        list(APPEND faults "${folder}/: a core folder without a .h or .cpp file")
    endif()
    check_folder(${folder} "${include_line}[<\"]Q" "a Qt header in the core")
    check_folder(${folder} "${include_line}\"(app|dialogs|qt)/" "a shell header in the core")
endforeach()
check_folder(model "${include_line}\"(html|import|forms)/"
             "the model written for the markup or for reading tables in")
check_folder(html "${include_line}\"(import|forms)/"
             "the HTML markup written for reading tables in or for the other languages")
check_folder(forms "${include_line}\"import/" "the other languages written for reading tables in")
check_folder(import "${include_line}\"html/" "reading tables in built on writing markup"
             EXCEPT "${include_line}\"html/(CasedTag|Html5Style)\\.h\"")

# The headers of import/ that bring in the parser's types: those that include it, then those
# that include one of them, until no more are found.
file(GLOB import_headers RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/import/*.h")
set(parser_includes "<gumbo\\.h>")
set(parser_pattern "${include_line}(<gumbo\\.h>)")
set(found TRUE)
while(found)
    set(found FALSE)
    foreach(header IN LISTS import_headers)
        file(STRINGS "${SOURCE_DIR}/${header}" hits REGEX "${parser_pattern}")
        if(hits)
            list(REMOVE_ITEM import_headers "${header}")
            string(REPLACE "." "\\." escaped "${header}")
            list(APPEND parser_includes "\"${escaped}\"")
            set(found TRUE)
        endif()
    endforeach()
    list(JOIN parser_includes "|" alternatives)
    set(parser_pattern "${include_line}(${alternatives})")
endwhile()
foreach(folder IN LISTS core_folders ITEMS app dialogs qt)
    if(NOT folder STREQUAL "import")
        check_folder(${folder} "${parser_pattern}" "the HTML parser's types outside import/")
    endif()
endforeach()
check_folder(convert "${include_line}[<\"]Q" "a Qt header in the converter")
check_folder(convert "${include_line}\"(app|dialogs|qt)/" "a shell header in the converter")
check_folder(dialogs "${include_line}\"app/" "a dialog that knows the application")
check_folder(qt "${include_line}\"(app|dialogs)/"
             "the Qt conversions built on the shell above them")

if(faults)
    # Indented, the lines are printed as they are, not wrapped.
    list(JOIN faults "\n  " report)
    message(FATAL_ERROR "includes across the layers:\n  ${report}")
endif()
