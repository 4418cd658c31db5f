#pragma once
// What every generated libvosk model needs from its generator: whole files written
// at once, OpenFst's command-line tools run without a shell, and the conf/ files.
#include <filesystem>
#include <string>
#include <vector>

namespace Okavel::VoskModel {

// Creates the parent folders; throws std::runtime_error when the file cannot be written.
void WriteText(const std::filesystem::path& path, const std::string& text);

// Runs a program with these arguments (no shell); `preload` becomes its LD_PRELOAD
// and the caller's own LD_PRELOAD is dropped. Throws when it cannot start or fails.
void Run(const std::vector<std::string>& arguments, const std::string& preload = {});

// An OpenFst tool by name, next to the fstcompile found at configure time.
std::string FstTool(const std::string& name);

// The plug-in that Debian's fstconvert needs for the look-ahead FST types.
std::string LookaheadPlugin();

// conf/mfcc.conf: the options Mfcc.h implements.
void WriteMfccConf(const std::filesystem::path& model);

// Compiles the text FST `hclText` as a look-ahead HCLr.fst and the text FST `gText`
// as Gr.fst relabelled to match, into `graph`; libvosk then composes them for free
// decoding and builds a new G from each runtime grammar.
void WriteLookaheadGraph(const std::filesystem::path& graph, const std::string& hclText,
                         const std::string& gText);

} // namespace Okavel::VoskModel
