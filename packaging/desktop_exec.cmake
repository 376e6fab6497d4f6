# SPDX-License-Identifier: GPL-3.0-or-later
# The Exec value of a desktop entry that starts the program at path with no arguments: the
# path quoted as the desktop entry format asks wherever it holds a character that would
# otherwise be read as a separator, a quote or a field code.
function(DesktopExecFor path result)
    if(path MATCHES "[\n\r]")
        message(FATAL_ERROR "A menu entry cannot start a program whose path holds a line break: ${path}")
    endif()
    string(REPLACE "%" "%%" escaped "${path}")
    if(NOT escaped MATCHES "[ \t\"'\\\\><~|&;$*?#()`=]")
        set(${result} "${escaped}" PARENT_SCOPE)
        return()
    endif()
    # Inside quotes, \ " ` and $ take a backslash; the file's own string escapes then double
    # every backslash.
    string(REPLACE "\\" "\\\\\\\\" escaped "${escaped}")
    foreach(character "\"" "`" "$")
        string(REPLACE "${character}" "\\\\${character}" escaped "${escaped}")
    endforeach()
    set(${result} "\"${escaped}\"" PARENT_SCOPE)
endfunction()

# Writes the menu entries at install time: the game's, with the settings program as its
# "Settings" action when there is one, and the settings program's own under Settings. The
# files written join the install manifest.
function(WriteMenuEntries source launchers applications app_id with_settings)
    DesktopExecFor("${launchers}/valtrand" VALTRAND_DESKTOP_EXEC)
    DesktopExecFor("${launchers}/valtrand-setup" VALTRAND_SETUP_DESKTOP_EXEC)
    set(VALTRAND_APP_ID ${app_id})
    set(VALTRAND_SETTINGS_ACTION "")
    if(with_settings)
        file(READ "${source}/settings_action.desktop.in" VALTRAND_SETTINGS_ACTION)
        string(CONFIGURE "${VALTRAND_SETTINGS_ACTION}" VALTRAND_SETTINGS_ACTION @ONLY)
        string(STRIP "${VALTRAND_SETTINGS_ACTION}" VALTRAND_SETTINGS_ACTION)
    endif()
    set(templates game)
    if(with_settings)
        list(APPEND templates setup)
    endif()
    foreach(template IN LISTS templates)
        set(desktop_id ${app_id})
        if(template STREQUAL "setup")
            set(desktop_id ${app_id}.Setup)
        endif()
        set(entry_path "${applications}/${desktop_id}.desktop")
        message(STATUS "Installing: ${entry_path}")
        configure_file("${source}/${template}.desktop.in" "${entry_path}" @ONLY)
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry_path}")
    endforeach()
    set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()
