# Install-time step: writes the menu entry for the prefix being installed to, and installs it.
# Under /usr the launcher is on every session's PATH, so the entry names it plainly; under any
# other prefix it names the installed launcher by its absolute path, since a per-user bin folder
# is on PATH only from the next login on. Expects rimovar_entry_source, the folders
# rimovar_entry_dir and rimovar_launcher_dir (relative to the prefix, or absolute) and
# rimovar_scratch_dir, a folder of the build's.

# Quotes one argument of Exec: in double quotes when it holds a reserved character, with ", `, $
# and \ escaped in them, and % doubled, since Exec expands field codes.
function(rimovar_exec_argument out value)
  string(REPLACE "%" "%%" value "${value}")
  if(value MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" value "${value}")
    set(value "\"${value}\"")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The escapes every string value of a desktop entry has, applied after Exec's own quoting.
function(rimovar_entry_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  string(REPLACE "\t" "\\t" value "${value}")
  string(REPLACE "\r" "\\r" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# A relative prefix is taken from the folder the install runs in, as file(INSTALL) takes it.
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE
           OUTPUT_VARIABLE rimovar_prefix)
string(REGEX REPLACE "(.)/+$" "\\1" rimovar_prefix "${rimovar_prefix}")
cmake_path(ABSOLUTE_PATH rimovar_entry_dir BASE_DIRECTORY "${rimovar_prefix}" NORMALIZE)
cmake_path(GET rimovar_entry_source FILENAME rimovar_entry_name)
file(READ "${rimovar_entry_source}" rimovar_entry)
if(NOT rimovar_prefix STREQUAL "/usr")
  cmake_path(ABSOLUTE_PATH rimovar_launcher_dir BASE_DIRECTORY "${rimovar_prefix}" NORMALIZE)
  cmake_path(APPEND rimovar_launcher_dir rimovar-menu OUTPUT_VARIABLE rimovar_launcher)
  rimovar_exec_argument(rimovar_exec "${rimovar_launcher}")
  rimovar_entry_string(rimovar_exec "${rimovar_exec}")
  rimovar_entry_string(rimovar_try_exec "${rimovar_launcher}")
  foreach(key Exec TryExec)
    string(FIND "${rimovar_entry}" "\n${key}=rimovar-menu\n" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "${rimovar_entry_source} has no line ${key}=rimovar-menu")
    endif()
  endforeach()
  # Plain replacements: no character of the path is taken for a pattern's own.
  string(REPLACE "\nTryExec=rimovar-menu\n" "\nTryExec=${rimovar_try_exec}\n" rimovar_entry
                 "${rimovar_entry}")
  string(REPLACE "\nExec=rimovar-menu\n" "\nExec=${rimovar_exec}\n" rimovar_entry "${rimovar_entry}")
endif()

# Written beside the build under a name of this install's own, then installed like any file, so
# that DESTDIR and the install manifest apply; removed again, so that an install as root leaves
# nothing of root's in the build folder.
string(RANDOM LENGTH 12 rimovar_scratch_name)
set(rimovar_scratch "${rimovar_scratch_dir}/entry-${rimovar_scratch_name}")
file(WRITE "${rimovar_scratch}/${rimovar_entry_name}" "${rimovar_entry}")
file(INSTALL DESTINATION "${rimovar_entry_dir}" TYPE FILE
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
     FILES "${rimovar_scratch}/${rimovar_entry_name}")
file(REMOVE_RECURSE "${rimovar_scratch}")
