#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace sky::fuzz {

/// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Log lines are built (and so exercised) but not printed: printing would dwarf the work.
inline void SilenceLog() {
    static const bool silenced = [] {
        Log::SetSink([](Log::Level, std::string_view) {});
        return true;
    }();
    (void)silenced;
}

/// A folder of this process for files a reader must find on disk, in memory where possible.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        return base / ("skystack-fuzz-" + std::to_string(::getpid()));
    }();
    return folder;
}

/// Writes the input as the file `relative` below ScratchFolder() (folders made as needed) and
/// returns its path.
inline std::filesystem::path WriteScratchFile(const std::filesystem::path& relative,
                                              const uint8_t* data, size_t size) {
    const std::filesystem::path file = ScratchFolder() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

}  // namespace sky::fuzz
