# Installs the build into a fresh prefix whose path holds a blank and a dollar sign, then checks
# that the program and its shipped files lie in one folder and that the desktop entry is valid,
# starts the installed program with the file it is given and lists the table files' types.
# Expects BUILD_DIR, SOURCE_DIR, PREFIX and VALIDATE.

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(shipped CELLQUIL.TXT CELLQUIL.en.TXT quiltstyle.css)
    foreach(folder "${PREFIX}/bin" "${BUILD_DIR}/bin")
        execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
                                "${SOURCE_DIR}/share/${shipped}" "${folder}/${shipped}"
                        RESULT_VARIABLE differs)
        if(NOT differs EQUAL 0)
            message(FATAL_ERROR "${folder}/${shipped} is missing or differs from its source")
        endif()
    endforeach()
endforeach()
# The English translation, built from translations/cellquilt_en.ts, lies beside the program too.
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
                        "${BUILD_DIR}/bin/cellquilt_en.qm" "${PREFIX}/bin/cellquilt_en.qm"
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "the English translation is not installed beside the program")
endif()
if(NOT EXISTS "${PREFIX}/bin/cellquilt")
    message(FATAL_ERROR "the program is not installed beside its files")
endif()
# Every open and paste starts the table reader beside the program.
if(NOT EXISTS "${PREFIX}/bin/cellquilt-table-reader")
    message(FATAL_ERROR "the table reader is not installed beside the program")
endif()

set(entry "${PREFIX}/share/applications/cellquilt.desktop")
execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE invalid)
if(NOT invalid EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate rejects ${entry}")
endif()
file(STRINGS "${entry}" exec REGEX "^Exec=")
string(REPLACE "$" "\\\\$" quoted "${PREFIX}")
set(expected "Exec=\"${quoted}/bin/cellquilt\" HTML5 %f")
if(NOT exec STREQUAL expected)
    message(FATAL_ERROR "desktop entry has\n  ${exec}\nexpected\n  ${expected}")
endif()
# The line's semicolons come escaped as a list's.
file(STRINGS "${entry}" types REGEX "^MimeType=")
if(NOT types STREQUAL "MimeType=text/html\\;text/csv\\;text/tab-separated-values\\;")
    message(FATAL_ERROR "desktop entry lists the file types\n  ${types}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
