# Fails when a file includes across the layers: the core (CORE_FOLDERS) includes no Qt header
# and nothing from app/ or dialogs/, no dialog includes the main window, and nothing in model/
# includes html/.
set(faults "")

function(check_folder folder pattern what)
    file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(path IN LISTS files)
        file(STRINGS "${path}" hits REGEX "${pattern}")
        foreach(hit IN LISTS hits)
            file(RELATIVE_PATH name "${SOURCE_DIR}" "${path}")
            string(STRIP "${hit}" hit)
            list(APPEND faults "${name}: ${hit} (${what})")
        endforeach()
    endforeach()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" core_folders "${CORE_FOLDERS}")
foreach(folder IN LISTS core_folders)
    check_folder(${folder} "^[ \t]*#[ \t]*include[ \t]*[<\"]Q" "a Qt header in the core")
    check_folder(${folder} "^[ \t]*#[ \t]*include[ \t]*\"(app|dialogs)/"
                 "a shell header in the core")
endforeach()
check_folder(dialogs "^[ \t]*#[ \t]*include[ \t]*\"app/MainWindow\\.h\""
             "a dialog that knows the main window")
check_folder(model "^[ \t]*#[ \t]*include[ \t]*\"html/" "the model written for the markup")

if(faults)
    list(JOIN faults "\n" report)
    message(FATAL_ERROR "includes across the layers:\n${report}")
endif()
