# The first install rule, for every component: the installed folders from the
# prefix, and a prefix the install cannot carry through refused here, before
# any file or folder is made, rather than after the program and the data have
# gone in. The prefix is written into the launcher and the man page; DESTDIR
# only places the files.
#
# In:  gravemoor_program_dir, gravemoor_data_dir, gravemoor_launcher_dir_usr
#      and gravemoor_launcher_dir_other (under the prefix /usr, and under any
#      other), gravemoor_man_dir, gravemoor_doc_dir: relative to the prefix or
#      absolute.
# Out: gravemoor_installed_{data,program,launcher,man,doc}_dir, absolute
#      (without DESTDIR).

# Paths shown with their control characters spelled out, so a message stays one line.
function(gravemoor_shown out path)
    string(REPLACE "\n" "\\n" path "${path}")
    string(REPLACE "\t" "\\t" path "${path}")
    string(REPLACE "\r" "\\r" path "${path}")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()
# gravemoor_refuse(TEXT...): the parts said as one message (each whole: a
# prefix may hold a semicolon).
function(gravemoor_refuse)
    set(text "")
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE ${last})
        string(APPEND text "${ARGV${i}}")
    endforeach()
    message(FATAL_ERROR "gravemoor: ${text} Nothing was installed.")
endfunction()

set(gravemoor_codes "")
foreach(code RANGE 1 31)
    list(APPEND gravemoor_codes ${code})
endforeach()
string(ASCII ${gravemoor_codes} 127 gravemoor_control_characters)

gravemoor_shown(shown "${CMAKE_INSTALL_PREFIX}")
if(NOT IS_ABSOLUTE "${CMAKE_INSTALL_PREFIX}")
    gravemoor_refuse("the install prefix must be an absolute path, not \"${shown}\": the launcher "
                     "and the man page name the installed folders.")
endif()
if(CMAKE_INSTALL_PREFIX MATCHES "[${gravemoor_control_characters}]")
    gravemoor_refuse("the install prefix \"${shown}\" holds a newline or another control character, "
                     "which the launcher and the man page cannot name.")
endif()
# CMake makes folders with a backslash taken as a separator, then looks for
# them by the name as given: such an install would fail halfway.
set(gravemoor_target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
gravemoor_shown(shown "${gravemoor_target}")
if(gravemoor_target MATCHES "[\\]")
    gravemoor_refuse("cannot install into \"${shown}\": CMake reads a backslash in a path as a "
                     "folder separator.")
endif()
if(EXISTS "${gravemoor_target}" AND NOT IS_DIRECTORY "${gravemoor_target}")
    gravemoor_refuse("cannot install into \"${shown}\": it is a file, not a folder.")
endif()

# /usr/ is /usr, and / gives /bin, not //bin.
string(REGEX REPLACE "/+$" "" gravemoor_prefix "${CMAKE_INSTALL_PREFIX}")
if(gravemoor_prefix STREQUAL "/usr")
    set(gravemoor_launcher_dir "${gravemoor_launcher_dir_usr}")
else()
    set(gravemoor_launcher_dir "${gravemoor_launcher_dir_other}")
endif()
foreach(folder data program launcher man doc)
    set(dir "${gravemoor_${folder}_dir}")
    if(NOT IS_ABSOLUTE "${dir}")
        set(dir "${gravemoor_prefix}/${dir}")
    endif()
    set(gravemoor_installed_${folder}_dir "${dir}")
endforeach()
# The launcher can hold two folders of up to 4095 bytes, as the system can open.
foreach(path "${gravemoor_installed_data_dir}" "${gravemoor_installed_program_dir}/gravemoor")
    string(LENGTH "${path}" length)
    if(length GREATER 4095)
        gravemoor_refuse("the install prefix is too long: ${path} would be ${length} bytes, "
                         "over the 4095 a path may have.")
    endif()
endforeach()
