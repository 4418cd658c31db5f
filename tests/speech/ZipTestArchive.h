/*
 * Builds one archive per object: the constructor opens it, chained calls add entries in memory,
 * and Close writes them all to disk. Until Close succeeds nothing is written, so a test must call
 * it before reading the file. Failing to open, add or write throws std::runtime_error.
 */
#pragma once
// Writes real zip archives for the tests with libzip: files, folder entries and
// (Unix) symbolic links, under any name, however hostile.
#include <zip.h>

#include <sys/stat.h>

#include <ctime>
#include <deque>
#include <stdexcept>
#include <string>

namespace SpeechTest {

class ZipTestArchive {
public:
    explicit ZipTestArchive(const std::string& path) {
        int error = 0;
        _archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!_archive) throw std::runtime_error("cannot create " + path);
    }
    ~ZipTestArchive() {
        // Still set when Close was not called or threw; discarding drops the pending entries and
        // frees the handle.
        if (_archive) zip_discard(_archive);
    }

    ZipTestArchive& File(const std::string& name, const std::string& content, std::time_t mtime = 0) {
        // The last argument, 0, leaves the buffer's ownership here. The explicit size lets content
        // hold zero bytes.
        zip_source_t* source = zip_source_buffer(_archive, Keep(content), content.size(), 0);
        // Adding a name again replaces the earlier entry instead of failing.
        zip_int64_t index = zip_file_add(_archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) throw std::runtime_error("cannot add " + name);
        // An mtime of 0 means none was given, so libzip's own choice stands.
        if (mtime) zip_file_set_mtime(_archive, zip_uint64_t(index), mtime, 0);
        return *this;
    }
    // Stored as it is, without compression.
    ZipTestArchive& Stored(const std::string& name, const std::string& content) {
        File(name, content);
        zip_set_file_compression(_archive, zip_uint64_t(zip_name_locate(_archive, name.c_str(), 0)),
                                 ZIP_CM_STORE, 0);
        return *this;
    }
    ZipTestArchive& Folder(const std::string& name, std::time_t mtime = 0) {
        // No overwrite flag here: a folder name already present makes this fail and throw.
        zip_int64_t index = zip_dir_add(_archive, name.c_str(), ZIP_FL_ENC_UTF_8);
        if (index < 0) throw std::runtime_error("cannot add folder " + name);
        if (mtime) zip_file_set_mtime(_archive, zip_uint64_t(index), mtime, 0);
        return *this;
    }
    ZipTestArchive& Link(const std::string& name, const std::string& target) {
        File(name, target);
        zip_int64_t index = zip_name_locate(_archive, name.c_str(), 0);
        // A Unix link is an entry whose content is the target path and whose mode says link. The
        // mode sits in the upper 16 bits: S_IFLNK | 0777 is 0xA1FF, stored as 0xA1FF0000.
        zip_file_set_external_attributes(_archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         zip_uint32_t(S_IFLNK | 0777) << 16);
        return *this;
    }
    void Close() {
        if (zip_close(_archive) != 0) throw std::runtime_error("cannot write the archive");
        // Cleared only after success, so the destructor does not discard a handle libzip has
        // already freed.
        _archive = nullptr;
    }

private:
    // libzip reads the buffers only when the archive is closed; a deque keeps them put.
    const char* Keep(const std::string& content) { return _contents.emplace_back(content).c_str(); }

    zip_t* _archive = nullptr;
    std::deque<std::string> _contents;
};

} // namespace SpeechTest
