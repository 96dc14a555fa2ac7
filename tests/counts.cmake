# Fails on a count typed by hand where a table holds it: an array sized by
# the number of boxes (13), of the boxes a strategy uses (12), of strategy
# kinds (7), of data-file lines (14), of result values (17), of history
# columns (20, 26, 27), or the kind range written out ("0 to 6", '6'). Such
# counts come from the tables (kBoxCount, kStrategyCount, kLastKind, ...) and
# the compiler checks them with static_assert. Run with cmake -DROOT=<source> -P.
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE files ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp)
set(counts "12|13|14|17|20|26|27")
set(wrong "")
foreach(file IN LISTS files)
  file(RELATIVE_PATH relative ${ROOT} ${file})
  file(STRINGS ${file} lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*//")
      continue()
    endif()
    if((line MATCHES "std::array<[^;]*, *(${counts})>" AND NOT line MATCHES "QColor") OR line MATCHES "std::array<[^;]*trateg[^;]*, *7>" OR
       line MATCHES "0 to 6" OR line MATCHES "'6'")
      string(STRIP "${line}" shown)
      list(APPEND wrong "${relative}: ${shown}")
    endif()
  endforeach()
endforeach()

if(wrong)
  list(JOIN wrong "\n  " text)
  message(FATAL_ERROR "Counts typed by hand where a table holds them:\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} files take their counts from the tables")
