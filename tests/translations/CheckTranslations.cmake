# Brings a copy of the committed translation up to date with the sources, as lupdate does, and
# fails when lupdate left an entry unfinished (a text without its translation, or one whose
# source changed) or marked one vanished or obsolete (a translation whose text is gone).
# Expects LUPDATE, TS_FILE, WORK_DIR and LUPDATE_ARGUMENTS (a list).

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
get_filename_component(name "${TS_FILE}" NAME)
set(copy "${WORK_DIR}/${name}")
file(COPY_FILE "${TS_FILE}" "${copy}")
execute_process(COMMAND "${LUPDATE}" ${LUPDATE_ARGUMENTS} -ts "${copy}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${result}):\n${output}")
endif()
if(output MATCHES "[Ww]arning|[Ee]rror")
    message(FATAL_ERROR "lupdate reports problems in the sources:\n${output}")
endif()

file(READ "${copy}" ts)
set(faults "")
string(REGEX MATCHALL
       "<source>[^<]*</source>[^<]*(<[a-z]*comment>[^<]*</[a-z]*comment>[^<]*)*<translation type=\"(unfinished|vanished|obsolete)\""
       bad "${ts}")
foreach(entry IN LISTS bad)
    string(REGEX REPLACE ".*<source>([^<]*)</source>.*type=\"([a-z]+)\".*" "  \\2: \\1" line
           "${entry}")
    string(APPEND faults "${line}\n")
endforeach()
if(NOT faults STREQUAL "")
    message(FATAL_ERROR "${TS_FILE} is not complete for the sources:\n${faults}"
                        "Run the update_translations target and translate these entries.")
endif()
