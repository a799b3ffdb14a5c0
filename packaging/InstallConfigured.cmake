# Runs at install time, not at configure time: the launcher and the man page
# name the installed folders, and the prefix is final only now (cmake --install
# --prefix, or /usr when CPack stages a package under DESTDIR).
#
# In:  gravemoor_source_dir, gravemoor_program_dir,
#      gravemoor_data_dir, gravemoor_launcher_dir, gravemoor_man_dir,
#      gravemoor_version, gravemoor_release_date,
#      gravemoor_controls_file (the help box's controls, from gravemoor-controls)

if(NOT IS_ABSOLUTE "${CMAKE_INSTALL_PREFIX}")
    message(FATAL_ERROR "gravemoor: the install prefix must be an absolute path, not \"${CMAKE_INSTALL_PREFIX}\"")
endif()

# Folders under the prefix, unless the build was told an absolute one.
function(gravemoor_installed_path out dir)
    if(IS_ABSOLUTE "${dir}")
        set(${out} "${dir}" PARENT_SCOPE)
    else()
        set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
    endif()
endfunction()
gravemoor_installed_path(data_dir "${gravemoor_data_dir}")
gravemoor_installed_path(program_dir "${gravemoor_program_dir}")
gravemoor_installed_path(launcher_dir "${gravemoor_launcher_dir}")
gravemoor_installed_path(man_dir "${gravemoor_man_dir}")

# The launcher quotes its folders with single quotes: a quote in a path
# becomes '\'' so the path stays one literal word whatever it holds.
string(REPLACE "'" "'\\''" launcher_data_dir "${data_dir}")
string(REPLACE "'" "'\\''" launcher_program "${program_dir}/gravemoor")

# roff reads a backslash as an escape; a plain hyphen may be set as a dash.
function(gravemoor_roff_text out text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
gravemoor_roff_text(man_data_dir "${data_dir}")
gravemoor_roff_text(man_program "${program_dir}/gravemoor")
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
configure_file("${gravemoor_source_dir}/gravemoor.in" "${staging}/gravemoor" @ONLY)
configure_file("${gravemoor_source_dir}/gravemoor.6.in" "${staging}/gravemoor.6" @ONLY)

file(INSTALL DESTINATION "${launcher_dir}" TYPE PROGRAM FILES "${staging}/gravemoor")
file(INSTALL DESTINATION "${man_dir}/man6" TYPE FILE FILES "${staging}/gravemoor.6")
file(REMOVE_RECURSE "${staging}")
