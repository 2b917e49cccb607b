#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace mwq {

// A regular file mapped read-only into memory: opening it reads nothing, so
// only the pages a lookup touches are ever read. Throws GazetteerTrouble
// (missing) when the file cannot be opened, is not a regular file or cannot
// be mapped.
class MappedFile {
 public:
  explicit MappedFile(const std::filesystem::path& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace mwq
