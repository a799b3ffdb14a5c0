# Runs at install time, not at configure time: the launcher and the man page
# name the installed folders, and the prefix is final only now (cmake --install
# --prefix, or /usr when CPack stages a package under DESTDIR). The first rule,
# InstallPrefix.cmake, has checked the prefix and found the folders.
#
# In:  gravemoor_installed_{data,program,launcher,man,doc}_dir (InstallPrefix.cmake),
#      gravemoor_source_dir, gravemoor_launcher_built (the launcher as built),
#      gravemoor_version, gravemoor_release_date,
#      gravemoor_controls_file (the help box's controls, from gravemoor-controls),
#      gravemoor_gzip, gravemoor_strip, gravemoor_dd

# roff reads a backslash as an escape; a plain hyphen may be set as a dash.
function(gravemoor_roff_text out text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
# A path is one quoted argument of its macro, so that its blanks stay as they
# are; a double quote in it is roff's named character.
function(gravemoor_roff_path out path)
    gravemoor_roff_text(path "${path}")
    string(REPLACE "\"" "\\(dq" path "${path}")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()
gravemoor_roff_path(man_data_dir "${gravemoor_installed_data_dir}")
gravemoor_roff_path(man_program "${gravemoor_installed_program_dir}/gravemoor")
# The controls as the help box gives them: a control a bullet, a heading a
# paragraph; a line that starts like a roff request is kept as text.
if(NOT EXISTS "${gravemoor_controls_file}")
    message(FATAL_ERROR "gravemoor: ${gravemoor_controls_file} is missing: build the tree before installing")
endif()
file(READ "${gravemoor_controls_file}" controls)
gravemoor_roff_text(controls "\n${controls}")
string(REGEX REPLACE "\n$" "" controls "${controls}")
string(REGEX REPLACE "\n(\t?)([.'])" "\n\\1\\\\&\\2" controls "${controls}")
string(REGEX REPLACE "\n([^\t])" "\n.PP\n\\1" controls "${controls}")
string(REPLACE "\n\t" "\n.IP \\(bu 2\n" controls "${controls}")
string(REGEX REPLACE "^\n" "" man_controls "${controls}")
set(man_version "${gravemoor_version}")
set(man_date "${gravemoor_release_date}")

# Configured in a scratch folder of this install's own, never in the build
# tree: installs run side by side (tests, CPack) and the tree stays as built.
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
    set(scratch_root "$ENV{TMPDIR}")
else()
    set(scratch_root /tmp)
endif()
string(RANDOM LENGTH 16 scratch_key)
set(staging "${scratch_root}/gravemoor-install-${scratch_key}")
configure_file("${gravemoor_source_dir}/gravemoor.6.in" "${staging}/gravemoor.6" @ONLY)
configure_file("${gravemoor_source_dir}/changelog" "${staging}/changelog" COPYONLY)
# -n: no name or time in the header, so the same text gives the same bytes.
foreach(file gravemoor.6 changelog)
    execute_process(COMMAND "${gravemoor_gzip}" -9n "${staging}/${file}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        file(REMOVE_RECURSE "${staging}")
        message(FATAL_ERROR "gravemoor: gzip could not compress ${file}: ${status}")
    endif()
endforeach()

# The launcher: its folders written over the text it was built with, found
# once, at a whole byte, in the file. A stripped install (the package) also
# drops the compiler's notes, as Debian's own strip does.
file(COPY_FILE "${gravemoor_launcher_built}" "${staging}/gravemoor")
if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND "${gravemoor_strip}" --remove-section=.comment "${staging}/gravemoor"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        file(REMOVE_RECURSE "${staging}")
        message(FATAL_ERROR "gravemoor: ${gravemoor_strip} could not strip the launcher: ${status}")
    endif()
endif()
string(HEX "gravemoor launcher: no folders until it is installed\n" unset_hex)
file(READ "${staging}/gravemoor" launcher_hex HEX)
string(FIND "${launcher_hex}" "${unset_hex}" at)
string(FIND "${launcher_hex}" "${unset_hex}" last REVERSE)
math(EXPR odd "${at} % 2")
if(at LESS 0 OR NOT at EQUAL last OR odd)
    file(REMOVE_RECURSE "${staging}")
    message(FATAL_ERROR "gravemoor: the launcher ${gravemoor_launcher_built} does not hold its "
                        "folders' text once: rebuild it")
endif()
math(EXPR at "${at} / 2")
file(WRITE "${staging}/folders"
     "gravemoor launcher folders\n${gravemoor_installed_data_dir}\n${gravemoor_installed_program_dir}/gravemoor\n")
execute_process(COMMAND "${gravemoor_dd}" "of=${staging}/gravemoor" bs=1 seek=${at} conv=notrunc status=none
                INPUT_FILE "${staging}/folders" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE_RECURSE "${staging}")
    message(FATAL_ERROR "gravemoor: dd could not write the launcher's folders: ${status}")
endif()

file(INSTALL DESTINATION "${gravemoor_installed_launcher_dir}" TYPE PROGRAM FILES "${staging}/gravemoor")
file(INSTALL DESTINATION "${gravemoor_installed_man_dir}/man6" TYPE FILE FILES "${staging}/gravemoor.6.gz")
file(INSTALL DESTINATION "${gravemoor_installed_doc_dir}" TYPE FILE FILES "${staging}/changelog.gz")
file(REMOVE_RECURSE "${staging}")

# The game program, stripped by its own install rule when asked: the notes too.
if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND "${gravemoor_strip}" --remove-section=.comment
                            "$ENV{DESTDIR}${gravemoor_installed_program_dir}/gravemoor"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gravemoor: ${gravemoor_strip} could not strip the game program: ${status}")
    endif()
endif()
