#pragma once
// The platform's own serializers, run on Mono: compiles peer/QuorrelPeer.cs
// into an assembly named Assembly-CSharp once per process and runs it. When
// Mono is not installed, Available() is false and Reason() says why.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace Brightwell::Quorrel::Testing {

class MonoPeer {
public:
    static MonoPeer& Get() {
        static MonoPeer peer;
        return peer;
    }

    bool Available() const { return _reason.empty(); }
    const std::string& Reason() const { return _reason; }
    const std::filesystem::path& Folder() const { return _folder; }
    // The compiled peer, for callers that talk to a running one (mono <Program()> …).
    const std::filesystem::path& Program() const { return _program; }

    // Runs the peer with the arguments (each quoted); true when it exits with 0.
    bool Run(const std::string& arguments) const {
        return Shell("mono " + Quote(_program.string()) + " " + arguments + " 2>>" +
                     Quote((_folder / "peer.log").string()));
    }

    static std::string Quote(const std::string& text) {
        std::string quoted = "'";
        for (char c : text)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }

private:
    MonoPeer() {
        const char* source = std::getenv("OKAVEL_SOURCE_DIR");
        const char* binary = std::getenv("OKAVEL_BINARY_DIR");
        const std::filesystem::path sourceDir = source ? source : OKAVEL_WORDGAME_SOURCE_DIR;
        _folder = std::filesystem::path(binary ? binary : std::filesystem::temp_directory_path().string()) /
                  "wordgame-peer";
        std::filesystem::create_directories(_folder);
        if (!Shell("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1")) {
            _reason =
                "Mono (mcs and mono) is not installed; run tools/setup.sh to compare with the platform's "
                "serializers";
            return;
        }
        _program = _folder / "Assembly-CSharp.exe";
        const std::filesystem::path cs = sourceDir / "tests/wordgame/peer/QuorrelPeer.cs";
        if (!Shell("mcs -nologo -out:" + Quote(_program.string()) + " -r:System.Xml.dll " +
                   Quote(cs.string()) + " >" + Quote((_folder / "mcs.log").string()) + " 2>&1")) {
            _reason = "mcs could not compile the serializer peer; see " + (_folder / "mcs.log").string();
        }
    }

    static bool Shell(const std::string& command) {
        const int status = std::system(command.c_str());
        return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::filesystem::path _folder;
    std::filesystem::path _program;
    std::string _reason;
};

} // namespace Brightwell::Quorrel::Testing
