// MRU.ini: the recent-files list, key "1" the most recent file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nolk {

class TIniFile;

// The non-empty values of the keys "1".."count", most recent first, as stored (a path named
// twice is there twice: the recent-files list adds them from the oldest up, moving repeats).
std::vector<std::string> ReadMruFiles(const TIniFile& ini, int32_t count);
// For i = 1..count, key "i" receives the i-th path, or is deleted when there are fewer paths;
// keys beyond count are not touched. One rewrite of the file.
void WriteMruFiles(TIniFile& ini, const std::vector<std::string>& files, int32_t count);

} // namespace nolk
