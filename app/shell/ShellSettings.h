#pragma once
// The app's own settings, read once at start-up from "okavel.json" in the content
// folder: the two account servers' base addresses, the course code sent with
// every sign-in and token check, and the maker's web site. A missing file, or a
// missing or malformed entry, leaves the default, which points at the local
// account server.
#include <cstddef>
#include <filesystem>
#include <string>

struct ShellSettings {
    std::string taiwanServer = "http://127.0.0.1:8080";
    std::string mainlandServer = "http://127.0.0.1:8080";
    std::string courseCode = "5f3a9c0d2e71b";
    std::string webSite = "http://127.0.0.1:8080/";
    // A PEM bundle of the authorities an https:// account server may be signed by;
    // empty trusts the system's. For self-hosted school servers.
    std::string certificateAuthorities;
    // The largest account-server reply read; a real one is a few hundred bytes,
    // so anything near this is a fault or an attack and is dropped unread.
    std::size_t maxReplyBytes = 64 * 1024;

    static constexpr const char* kFileName = "okavel.json";

    // Reads a settings file over the defaults, logging every entry it had to skip.
    static ShellSettings Read(const std::filesystem::path& file);
    // The settings in force: those set last, else the file named by the
    // OKAVEL_SETTINGS environment variable, else the content folder's file.
    static const ShellSettings& Current();
    static void SetCurrent(ShellSettings settings);
    static void Reset();

    // A server address joined with an endpoint path ("/api/login").
    static std::string Endpoint(const std::string& base, const std::string& path);
};
