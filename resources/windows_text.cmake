# Writes a text file for Windows: CRLF line ends, and with BOM=ON a UTF-8 byte-order mark, so
# that Notepad shows the accents. Run as: cmake -DIN=<file> -DOUT=<file> [-DBOM=ON] -P windows_text.cmake
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
if(BOM)
  string(ASCII 239 187 191 mark)
  set(text "${mark}${text}")
endif()
file(WRITE "${OUT}" "${text}")
