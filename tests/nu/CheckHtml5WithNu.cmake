# Writes COUNT random tables in the HTML5 form with GENERATOR (in both spellings of the CSS, their
# preview pages and their markup in a minimal HTML5 document) into WORK_DIR and has the HTML checker (VNU_JAR, run by
# JAVA) check every file in one run; any error or warning fails. Without java or the checker the
# test is skipped, unless the environment sets CELLQUILT_REQUIRE_HTML_CHECKER, as ./scripts/test
# does, where their absence fails.
foreach(tool JAVA VNU_JAR)
    if(NOT EXISTS "${${tool}}")
        if("$ENV{CELLQUILT_REQUIRE_HTML_CHECKER}")
            message(FATAL_ERROR "the HTML checker cannot run: ${tool} '${${tool}}' is missing "
                                "(./scripts/setup installs it)")
        endif()
        message("HTML checker not installed: ${tool} '${${tool}}' is missing; "
                "./scripts/setup installs java and the checker")
        return()
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${GENERATOR}" "${WORK_DIR}" "${COUNT}" "${SEED}" RESULT_VARIABLE written
                OUTPUT_VARIABLE shapes)
message("${shapes}")
if(NOT written EQUAL 0)
    message(FATAL_ERROR "the sample tables were not written (${written})")
endif()
file(GLOB pages "${WORK_DIR}/*.html")
list(LENGTH pages files)

# Warnings count as errors; the checker prints nothing for a file that has neither.
execute_process(COMMAND "${JAVA}" -jar "${VNU_JAR}" --Werror "${WORK_DIR}"
                RESULT_VARIABLE checked OUTPUT_VARIABLE out ERROR_VARIABLE report)
string(STRIP "${out}${report}" report)
if(NOT checked EQUAL 0 OR NOT report STREQUAL "")
    message(FATAL_ERROR "the HTML checker found faults in ${WORK_DIR} (exit ${checked}):\n"
                        "${report}")
endif()
message("the HTML checker found no error and no warning in ${files} files")
