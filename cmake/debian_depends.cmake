# Read by cpack when it packs (CPACK_PROJECT_CONFIG_FILE): the package's
# Depends from the program alone, its Recommends from the plugins (less what
# Depends holds already), both worked out by dpkg-shlibdeps.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

# dpkg-shlibdeps wants a debian/control beside it, and prints substvars.
function(mawqitar_shlibdeps out)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/debian_shlibdeps)
  file(MAKE_DIRECTORY ${work}/debian)
  file(WRITE ${work}/debian/control "Source: mawqitar\n\nPackage: mawqitar\nArchitecture: any\n")
  execute_process(COMMAND dpkg-shlibdeps -O ${ARGN} WORKING_DIRECTORY ${work}
                  OUTPUT_VARIABLE substvars ERROR_VARIABLE errors RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-shlibdeps: ${errors}")
  endif()
  string(REGEX REPLACE "^.*shlibs:Depends=([^\n]*).*$" "\\1" depends "${substvars}")
  string(REGEX REPLACE ", *" ";" depends "${depends}")
  set(${out} ${depends} PARENT_SCOPE)
endfunction()

mawqitar_shlibdeps(program_depends ${MAWQITAR_DEB_PROGRAM})
mawqitar_shlibdeps(plugin_depends ${MAWQITAR_DEB_PLUGINS})
set(recommends)
foreach(dependency ${plugin_depends})
  list(FIND program_depends "${dependency}" known)
  if(known EQUAL -1)
    list(APPEND recommends "${dependency}")
  endif()
endforeach()
list(APPEND recommends ${MAWQITAR_DEB_RECOMMENDS})
list(JOIN program_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
list(JOIN recommends ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
