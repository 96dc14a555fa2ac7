# Checks the direction of every include in src/, fuzz/, bench/ and the
# programs under tools/: ui -> history -> model -> format, explore and sim
# above model, orders beside history, table above explore and sim, platform beside them, chart on
# platform (the charts' looks and files, for the window and veq-chart), app on top.
# A file may include its own layer's headers and those of the layers it
# stands on; the Qt-free layers include no Qt header. Nothing outside tools/
# may reach into tools/: a program's folder is no library, so an include of a
# header that lives there, or of a path under it, fails the check. Run with
# cmake -DROOT=<source> -P.
cmake_minimum_required(VERSION 3.25)

set(layers format model history orders explore sim table platform chart ui app)
set(allowed_format format)
set(allowed_model format model)
set(allowed_history format model history)
set(allowed_orders format orders)
set(allowed_explore format model explore)
set(allowed_sim format model orders sim)
set(allowed_table format model orders explore sim table)
set(allowed_platform format platform)
set(allowed_chart format model chart platform)
set(allowed_ui format model history orders explore sim table platform chart ui)
set(allowed_app format model history orders explore sim table platform chart ui app)
set(allowed_tools ${layers})
set(qt_free format model history orders explore sim table)

# The headers that live in the programs' folders, by their bare names.
file(GLOB_RECURSE program_headers RELATIVE ${ROOT}/tools ${ROOT}/tools/*.h)
set(program_header_names "")
foreach(header IN LISTS program_headers)
  get_filename_component(name ${header} NAME)
  list(APPEND program_header_names ${name})
endforeach()

file(GLOB_RECURSE files ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp ${ROOT}/fuzz/*.h
     ${ROOT}/fuzz/*.cpp ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp)
set(wrong "")
foreach(file IN LISTS files)
  file(RELATIVE_PATH relative ${ROOT} ${file})
  if(relative MATCHES "^src/([^/]+)/")
    set(layer ${CMAKE_MATCH_1})
  elseif(relative MATCHES "^tools/")
    set(layer tools)
  else()
    set(layer outside)  # fuzz/ and bench/: any library, no program's folder
  endif()
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/")
      set(target ${CMAKE_MATCH_1})
      if(NOT layer STREQUAL "outside" AND target IN_LIST layers AND NOT target IN_LIST allowed_${layer})
        list(APPEND wrong "${relative}: ${line} (the ${layer} layer may include ${allowed_${layer}})")
      endif()
    endif()
    if(NOT layer STREQUAL "tools")
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]*)\"")
        set(included ${CMAKE_MATCH_1})
        get_filename_component(folder ${file} DIRECTORY)
        if(included MATCHES "(^|/)tools/|veq-batch/|veq-chart/" OR
           (NOT included MATCHES "/" AND included IN_LIST program_header_names AND NOT EXISTS ${folder}/${included}))
          list(APPEND wrong "${relative}: ${line} (a program's folder under tools/ is no library)")
        endif()
      endif()
    endif()
    if(layer IN_LIST qt_free AND line MATCHES "#[ \t]*include[ \t]*<Q")
      list(APPEND wrong "${relative}: ${line} (the ${layer} layer is free of Qt)")
    endif()
  endforeach()
endforeach()

if(wrong)
  list(JOIN wrong "\n  " text)
  message(FATAL_ERROR "Includes against the layering:\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} files include along the layering")
