/*
 * Constructs table names; the one-argument form leaves inSys at 0.
 */
#include "mend/FileData.h"

FileData::FileData(const std::string& s) : std::string(s) {}

FileData::FileData(const std::string& s, int r) : std::string(s), inSys(r) {}
