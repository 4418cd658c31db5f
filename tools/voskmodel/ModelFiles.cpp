#include "tools/voskmodel/ModelFiles.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace Okavel::VoskModel {

namespace fs = std::filesystem;

void WriteText(const fs::path& path, const std::string& text) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void Run(const std::vector<std::string>& arguments, const std::string& preload) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
        if (std::string_view(*variable).rfind("LD_PRELOAD=", 0) != 0) environment.emplace_back(*variable);
    if (!preload.empty()) environment.push_back("LD_PRELOAD=" + preload);
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (auto& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        throw std::runtime_error("cannot start " + arguments[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments[0] + " failed");
}

std::string FstTool(const std::string& name) {
#ifdef OKAVEL_FSTCOMPILE
    return (fs::path(OKAVEL_FSTCOMPILE).parent_path() / name).string();
#else
    return name;
#endif
}

std::string LookaheadPlugin() {
#ifdef OKAVEL_FSTLOOKAHEAD
    return OKAVEL_FSTLOOKAHEAD;
#else
    return {};
#endif
}

void WriteMfccConf(const fs::path& model) {
    WriteText(model / "conf" / "mfcc.conf", "--sample-frequency=16000\n--use-energy=false\n--dither=0\n"
                                            "--num-mel-bins=23\n--num-ceps=13\n--allow-downsample=true\n");
}

// As Kaldi's look-ahead recipe builds them: HCL sorted on its output and turned into
// a look-ahead FST, G relabelled to match it.
void WriteLookaheadGraph(const fs::path& graph, const std::string& hclText, const std::string& gText) {
    const fs::path work = graph / "work";
    fs::create_directories(work);
    WriteText(work / "HCL.txt", hclText);
    WriteText(work / "G.txt", gText);
    auto at = [&](const char* name) { return (work / name).string(); };
    Run({FstTool("fstcompile"), at("HCL.txt"), at("HCL.fst")});
    Run({FstTool("fstarcsort"), "--sort_type=olabel", at("HCL.fst"), at("HCL.sorted.fst")});
    Run({FstTool("fstconvert"), "--fst_type=olabel_lookahead", "--save_relabel_opairs=" + at("relabel"),
         at("HCL.sorted.fst"), (graph / "HCLr.fst").string()},
        LookaheadPlugin());
    Run({FstTool("fstcompile"), at("G.txt"), at("G.fst")});
    Run({FstTool("fstrelabel"), "--relabel_ipairs=" + at("relabel"), at("G.fst"), at("G.relabelled.fst")});
    Run({FstTool("fstarcsort"), "--sort_type=ilabel", at("G.relabelled.fst"), at("G.sorted.fst")});
    Run({FstTool("fstconvert"), "--fst_type=const", at("G.sorted.fst"), (graph / "Gr.fst").string()});
    // Every word's pronunciation starts with a phone of its own, so the lexicon needs
    // no disambiguation symbols.
    WriteText(graph / "disambig_tid.int", "");
    fs::remove_all(work);
}

} // namespace Okavel::VoskModel
