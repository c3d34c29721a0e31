#pragma once

#include <QString>

// The bank directory database VLM.WDB that the program carries as a compressed
// Qt resource (linked in with the velmora_bankdir library).
QString bankDirectoryResourcePath();
