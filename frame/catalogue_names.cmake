# Writes the columns of the catalogue that item code is compiled against (identifier, name, kind) as
# DD_ITEM_NAME(id, name, kind) rows, and replaces OUTPUT only when they changed; so an edit of the
# other columns rebuilds only the code that expands them.
#   cmake -DCATALOGUE=frame/catalogue.def -DOUTPUT=catalogue_names.def -P catalogue_names.cmake
file(STRINGS "${CATALOGUE}" lines)
set(rows "// The identifier, name and kind of every catalogue item, generated from frame/catalogue.def.\n")
foreach(line IN LISTS lines)
  if(line MATCHES "^DD_ITEM\\(([0-9]+), *([A-Za-z_][A-Za-z0-9_]*), *([A-Z]),")
    string(APPEND rows "DD_ITEM_NAME(${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3})\n")
  elseif(NOT line MATCHES "^[ \t]*(//.*)?$")
    message(FATAL_ERROR "${CATALOGUE}: not a catalogue row: ${line}")
  endif()
endforeach()
file(WRITE "${OUTPUT}.new" "${rows}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
