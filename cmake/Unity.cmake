# Unity builds: a target's sources compiled a batch at a time, one translation unit per batch.
# At -O0 with the sanitizers most of a source's compile time is the inline and template code of the
# headers it includes, generated again in every object; a batch generates it once, which makes a
# sanitized build several times faster on few cores. Sources of one target must therefore not
# define the same name at file scope (in an unnamed namespace either).
#
#   glv_unity(target... [WHOLE | BATCH n])
#
# WHOLE compiles each target's sources as one batch, for targets whose sources define no name twice:
# the fewer the batches, the less header code is generated again (a library of five batches compiles
# in two thirds of the time as one). BATCH sets a target's own batch size, for targets whose one
# batch would take more memory than a small machine has (a compiler of several gigabytes).
# GLV_UNITY=OFF builds every source on its own (to check that each includes what it uses).
option(GLV_UNITY "Compile each library's and test program's sources in batches" ON)
set(GLV_UNITY_BATCH 12 CACHE STRING "Sources in one unity batch")
function(glv_unity)
  if(NOT GLV_UNITY)
    return()
  endif()
  cmake_parse_arguments(U "WHOLE" "BATCH" "" ${ARGN})
  set(batch ${GLV_UNITY_BATCH})
  if(U_WHOLE)
    set(batch 0)
  elseif(U_BATCH)
    set(batch ${U_BATCH})
  endif()
  foreach(target IN LISTS U_UNPARSED_ARGUMENTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  endforeach()
endfunction()
