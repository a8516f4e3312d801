# Writes COUNT random pages put back after random edits with GENERATOR (putback_style_pages) into
# WORK_DIR, has headless Chromium (CHROMIUM) load them and compare the computed style of every
# cell the edits left as it was read, before and after, and fails on any cell that differs or is
# missing, or when the comparison did not run over every page. ./scripts/setup installs Chromium;
# without it the check fails.
if(NOT EXISTS "${CHROMIUM}")
    message(FATAL_ERROR "Chromium '${CHROMIUM}' is missing (./scripts/setup installs it)")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${GENERATOR}" "${WORK_DIR}" "${COUNT}" "${SEED}" RESULT_VARIABLE written
                ERROR_VARIABLE problem)
if(NOT written EQUAL 0)
    message(FATAL_ERROR "the pages were not written (${written}): ${problem}")
endif()

# Chromium's sandbox cannot start for root, as CI runs; the pages are our own generated ones and
# load nothing from outside, so they are loaded without it there.
set(sandbox)
execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
if(user STREQUAL "0")
    set(sandbox --no-sandbox)
endif()
execute_process(COMMAND "${CHROMIUM}" --headless --disable-gpu --no-first-run
                        --disable-background-networking --disable-component-update --disable-sync
                        --user-data-dir=${WORK_DIR}/profile ${sandbox}
                        --dump-dom "file://${WORK_DIR}/pages.html"
                RESULT_VARIABLE loaded OUTPUT_VARIABLE dump ERROR_VARIABLE log TIMEOUT 300)
string(REGEX MATCH "<pre id=\"result\">([^<]*)</pre>" result "${dump}")
string(REPLACE "&gt;" ">" report "${CMAKE_MATCH_1}")
string(REGEX MATCH "compared ([0-9]+) cells of ([0-9]+) pages, ([0-9]+) differ" counts "${report}")
if(NOT loaded EQUAL 0 OR counts STREQUAL "")
    message(FATAL_ERROR "Chromium did not compare the pages (exit ${loaded}):\n${log}")
endif()
if(NOT CMAKE_MATCH_2 EQUAL COUNT OR CMAKE_MATCH_1 EQUAL 0 OR NOT CMAKE_MATCH_3 EQUAL 0)
    message(FATAL_ERROR "cells drawn otherwise after the put-back (pages in ${WORK_DIR}):\n"
                        "${report}")
endif()
message("${counts}")
