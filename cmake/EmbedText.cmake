# cmake -DIN=table.txt -DOUT=table.cpp -DNAME=kSymbol -P EmbedText.cmake
# Writes a C++ source that holds the text file IN as the character array NAME (with
# NAME + "Size" its length), so that the program carries the table inside it.
file(READ "${IN}" content)
string(FIND "${content}" ")SKIAGRAF_TEXT\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${IN} contains the end marker of the raw string")
endif()
file(WRITE "${OUT}.tmp" "// Generated from ${IN} by EmbedText.cmake; do not edit.
#include <cstddef>
namespace skiagraf {
extern const char ${NAME}[];
extern const std::size_t ${NAME}Size;
const char ${NAME}[] = R\"SKIAGRAF_TEXT(${content})SKIAGRAF_TEXT\";
const std::size_t ${NAME}Size = sizeof(${NAME}) - 1;
}  // namespace skiagraf
")
file(RENAME "${OUT}.tmp" "${OUT}")
