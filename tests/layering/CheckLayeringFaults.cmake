# Runs CheckLayering.cmake (CHECK) over a made-up tree in WORK_DIR, one include a file: it must
# fail and report exactly the includes that cross the layers, and pass over the tree without them.
set(core_folders "model,html,forms,import,preview,text,product")
set(expected "")

# Writes `line` into `file` below the tree `tree`; a `what` other than "" is the fault the check
# must report for it.
function(place tree file line what)
    file(WRITE "${WORK_DIR}/${tree}/${file}" "${line}\n")
    if(NOT what STREQUAL "")
        string(STRIP "${line}" line)
        list(APPEND expected "${file}: ${line} (${what})")
        set(expected "${expected}" PARENT_SCOPE)
    endif()
endfunction()

function(run_check tree result_var output_var)
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${WORK_DIR}/${tree}"
                            "-DCORE_FOLDERS=${core_folders}" -P "${CHECK}"
                    RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_QUIET)
    set(${result_var} "${result}" PARENT_SCOPE)
    set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")

# What the layers allow, in both trees.
foreach(tree allowed faulty)
    place(${tree} model/Allowed.h "#include \"text/TextCodec.h\"" "")
    place(${tree} html/Allowed.cpp "#include \"model/TableDocument.h\"" "")
    place(${tree} import/Allowed.cpp "#include \"html/CasedTag.h\"" "")
    place(${tree} import/AlsoAllowed.cpp "#include \"html/Html5Style.h\"" "")
    place(${tree} forms/Allowed.cpp "#include \"html/Html5Style.h\"" "")
    place(${tree} preview/Allowed.cpp "#include \"html/CasedTag.h\"" "")
    place(${tree} import/Parser.h "#include <gumbo.h>" "")
    place(${tree} import/ParserUser.h "#include \"import/Parser.h\"" "")
    place(${tree} import/Allowed.h "#include \"import/ParserUser.h\"" "")
    place(${tree} import/Plain.h "#include <string_view>" "")
    place(${tree} text/Plain.cpp "#include \"import/Plain.h\"" "")
    place(${tree} product/Credits.h "#include <string_view>" "")
    place(${tree} app/Allowed.cpp "#include \"dialogs/StartDialog.h\"" "")
    place(${tree} app/AlsoAllowed.cpp "#include \"qt/QtText.h\"" "")
    place(${tree} dialogs/Allowed.cpp "#include \"qt/QtText.h\"" "")
    place(${tree} qt/Allowed.h "#include <QString>" "")
endforeach()

# One include across the layers a file.
place(faulty model/Qt.cpp "#include <QString>" "a Qt header in the core")
place(faulty product/Shell.h "#include \"app/MainWindow.h\"" "a shell header in the core")
place(faulty text/Dialog.h "  #  include \"dialogs/StartDialog.h\"" "a shell header in the core")
place(faulty preview/QtText.cpp "#include \"qt/QtText.h\"" "a shell header in the core")
place(faulty model/Markup.h "#include \"html/TableHtml.h\""
      "the model written for the markup or for reading tables in")
place(faulty model/Import.cpp "#include \"import/TableImport.h\""
      "the model written for the markup or for reading tables in")
place(faulty html/Import.cpp "#include \"import/CellText.h\""
      "the HTML markup written for reading tables in or for the other languages")
place(faulty html/Forms.h "#include \"forms/FormWriter.h\""
      "the HTML markup written for reading tables in or for the other languages")
place(faulty forms/Import.cpp "#include \"import/TableImport.h\""
      "the other languages written for reading tables in")
place(faulty import/Markup.cpp "#include \"html/TableHtml.h\""
      "reading tables in built on writing markup")
place(faulty dialogs/App.cpp "#include \"app/QtText.h\"" "a dialog that knows the application")
place(faulty qt/App.h "#include \"app/MainWindow.h\""
      "the Qt conversions built on the shell above them")
place(faulty qt/Dialog.h "#include \"dialogs/DialogLayout.h\""
      "the Qt conversions built on the shell above them")
place(faulty text/Parser.h "#include <gumbo.h>" "the HTML parser's types outside import/")
place(faulty preview/Tree.cpp "#include \"import/Parser.h\"" "the HTML parser's types outside import/")
place(faulty app/Tree.cpp "#include \"import/Allowed.h\"" "the HTML parser's types outside import/")
# A core folder without a .h or .cpp file.
string(APPEND core_folders ",setup")
file(WRITE "${WORK_DIR}/faulty/setup/notes.txt" "#include <QString>\n")
list(APPEND expected "setup/: a core folder without a .h or .cpp file")

run_check(faulty result output)
if(result EQUAL 0)
    message(FATAL_ERROR "the check passes a tree with includes across the layers")
endif()
# The report's lines, each indented by the check and again by message().
string(REPLACE "\n" ";" output_lines "${output}")
set(reported "")
foreach(line IN LISTS output_lines)
    if(line MATCHES "^    (.+)$")
        list(APPEND reported "${CMAKE_MATCH_1}")
    endif()
endforeach()
list(SORT reported)
list(SORT expected)
if(NOT reported STREQUAL expected)
    list(JOIN reported "\n  " reported_lines)
    list(JOIN expected "\n  " expected_lines)
    message(FATAL_ERROR "the check reports\n  ${reported_lines}\nexpected\n  ${expected_lines}")
endif()

string(REPLACE ",setup" "" core_folders "${core_folders}")
run_check(allowed result output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the check fails a tree that keeps to the layers:\n${output}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
