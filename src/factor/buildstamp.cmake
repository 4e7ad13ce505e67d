# Writes the day of the build (UTC) into a small source file, only when the day changed, so that the
# program is relinked at most once a day for its build date.
string(TIMESTAMP day "%Y-%m-%d" UTC)
set(content "// Written by the build: the day the program was built (UTC).\n#include <QDate>\n\nQDate factorBuildDay() { return QDate::fromString(QStringLiteral(\"${day}\"), Qt::ISODate); }\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUT}" "${content}")
endif()
