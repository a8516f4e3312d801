# Runs at install time: writes the desktop entry with the installed executable's path and
# installs it. Expects CELLQUILT_DESKTOP_TEMPLATE and CELLQUILT_DESKTOP_STAGE.

# Exec holds the path in double quotation marks, where ", `, $ and \ take a backslash; the
# entry's string escaping then doubles every backslash, and % is written %%.
set(exec "${CMAKE_INSTALL_PREFIX}/bin/cellquilt")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
# Without a tag list beside it the program takes the HTML version from its first argument; the
# entry starts the HTML5 form.
set(CELLQUILT_DESKTOP_EXEC "\"${exec}\" HTML5")

configure_file("${CELLQUILT_DESKTOP_TEMPLATE}" "${CELLQUILT_DESKTOP_STAGE}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${CELLQUILT_DESKTOP_STAGE}")
