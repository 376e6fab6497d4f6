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
