#pragma once
// The program's version. Its one source is the project version in CMakeLists.txt, from
// which the build writes the definition.

#include <QString>

// The version, for example "0.1".
QString velmoraVersion();
