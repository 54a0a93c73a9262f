/*
 * Reads a whole file into memory and passes its text to the JSON parser, reporting failures in the
 * returned struct. ReadFileText checks existence, kind and size before it opens the file.
 * ReadJsonFile carries its error over and keeps "missing" apart from "unreadable", which
 * FailureMessage needs to choose its wording.
 */
#include "platform/content/JsonFile.h"

#include <fstream>
#include <sstream>

namespace sky {

namespace fs = std::filesystem;

FileText ReadFileText(const fs::path& file, std::uintmax_t maxBytes) {
    FileText read;
    std::error_code code;
    const fs::file_status status = fs::status(file, code);
    if (!fs::exists(status)) {
        // A status that could not be determined, for example for lack of permission on a
        // directory, also fails the exists test but is not "missing".
        read.missing = status.type() == fs::file_type::not_found;
        read.error = read.missing ? "no such file" : "cannot be reached: " + code.message();
        return read;
    }
    if (!fs::is_regular_file(status)) {
        read.error = "is not a regular file";
        return read;
    }
    const std::uintmax_t size = fs::file_size(file, code);
    // A failed size query is not an error here, since the limit is checked again on the text that
    // was read.
    if (!code && size > maxBytes) {
        read.error = "is " + std::to_string(size) + " bytes, more than the " +
                     std::to_string(maxBytes) + " a file may have";
        return read;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // Only `in` is tested: copying from an empty file sets the fail bit on `text`, so an empty
    // file still succeeds with an empty string.
    if (!in || in.bad()) {
        read.error = "cannot be read";
        return read;
    }
    read.text = std::move(text).str();
    if (read.text->size() > maxBytes) {  // grew while it was read
        read.text.reset();
        read.error = "is more than the " + std::to_string(maxBytes) + " bytes a file may have";
    }
    return read;
}

ParsedJson ReadJsonFile(const fs::path& file, std::string_view displayName, bool allowComments) {
    FileText read = ReadFileText(file);
    if (!read.text) {
        ParsedJson parsed;
        parsed.failure =
            read.missing ? ParsedJson::Failure::Missing : ParsedJson::Failure::Unreadable;
        parsed.error = std::string(displayName) + ": " + read.error;
        return parsed;
    }
    return ParseJsonText(*read.text, displayName, allowComments);
}

std::string FailureMessage(const ParsedJson& parsed, std::string_view what) {
    if (parsed.failure != ParsedJson::Failure::Missing) return parsed.error;
    return "no " + std::string(what) + ": " + parsed.error;
}

}  // namespace sky
