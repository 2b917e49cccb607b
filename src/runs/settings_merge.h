#pragma once

#include <string>

namespace mwq {

// Another program may have saved the defaults since this one read them.
// Given the record as this program read it (base), the record it would save
// (mine) and the record on disk now (disk), all 120 bytes: the disk's record
// with the fields this program changed taken from mine, so that a change
// saved elsewhere to another field survives.
std::string MergeSettingsEdit(const std::string& base, const std::string& mine, const std::string& disk);

}  // namespace mwq
