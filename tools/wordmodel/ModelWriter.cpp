/*
 * Turns a trained network and its HMM layout into a model folder, and such a folder into a zip
 * archive. WriteModel builds each part as text with the helpers above it and hands the texts to
 * the VoskModel functions for writing. The parts agree through shared numbers: transition ids come
 * from HmmLayout, and word w has id w + 1 in the word list, the lexicon graph and the word loop
 * alike. ZipModel works on any folder and needs nothing from WriteModel but its files.
 */
#include "tools/wordmodel/ModelWriter.h"

#include "tools/voskmodel/ModelFiles.h"

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

namespace Okavel::WordModel {

namespace fs = std::filesystem;

namespace {

std::string TransitionModelText(const HmmLayout& layout, const AcousticModel& model) {
    // Phones with the same number of states share one topology entry, so silence, the two garbage
    // HMMs and words of equal length are grouped here. The map keeps the entries in ascending
    // order of state count.
    std::map<size_t, std::vector<int>> phonesByStates;
    for (const auto& phone : layout.Phones())
        phonesByStates[phone.pdfs.size()].push_back(phone.phone);
    std::ostringstream out;
    out << "<TransitionModel> \n<Topology> \n";
    for (const auto& [states, phones] : phonesByStates) {
        out << "<TopologyEntry> \n<ForPhones> \n";
        for (int phone : phones)
            out << phone << ' ';
        out << "\n</ForPhones> \n";
        // Inside an entry each state has its self-loop first and its forward arc second, the order
        // in which HmmLayout numbers the two transition ids. The state after the last emitting one
        // is written without a pdf class or arcs, as the end.
        for (size_t s = 0; s < states; ++s)
            out << "<State> " << s << " <PdfClass> " << s << " <Transition> " << s << " 0.5 <Transition> "
                << s + 1 << " 0.5 </State> \n";
        out << "<State> " << states << " </State> \n</TopologyEntry> \n";
    }
    out << "</Topology> \n";
    // The count has to stand before the triples, so they are gathered in a stream of their own.
    // They run phone by phone and state by state, the order in which HmmLayout hands out
    // transition states; another order would give the ids in the graph a different meaning.
    int transitionStates = 0;
    std::ostringstream triples;
    for (const auto& phone : layout.Phones())
        for (size_t s = 0; s < phone.pdfs.size(); ++s, ++transitionStates)
            triples << phone.phone << ' ' << s << ' ' << phone.pdfs[s] << " \n";
    out << "<Triples> " << transitionStates << " \n" << triples.str() << "</Triples> \n<LogProbs> \n [ 0";
    // The leading 0 fills index 0, since transition ids start at 1. After it come two logarithms
    // per transition state, for staying and for leaving: state 1 fills ids 1 and 2. The chance of
    // staying must lie strictly between 0 and 1, or one of the logarithms is not finite.
    for (const auto& phone : layout.Phones())
        for (int pdf : phone.pdfs) {
            const double stay = model.selfLoopChance[size_t(pdf)];
            out << ' ' << std::log(stay) << ' ' << std::log(1.0 - stay);
        }
    out << " ]\n</LogProbs> \n</TransitionModel> \n";
    return out.str();
}

void WriteMatrix(std::ostream& out, const std::vector<float>& values, int rows, int columns) {
    out << " [\n";
    for (int r = 0; r < rows; ++r) {
        out << " ";
        for (int c = 0; c < columns; ++c)
            out << ' ' << values[size_t(r) * columns + c];
        // The last row carries the closing bracket, so a matrix needs at least one row.
        out << (r + 1 == rows ? " ]\n" : " \n");
    }
}

void WriteVector(std::ostream& out, const std::vector<float>& values) {
    out << " [";
    for (float value : values)
        out << ' ' << value;
    out << " ]\n";
}

// The normalisation of the features is folded into the first layer, so the network
// reads libvosk's raw cepstra.
std::string NetworkText(const AcousticModel& model) {
    const Network& network = model.network;
    std::vector<float> linear1 = network.Linear1();
    std::vector<float> bias1 = network.Bias1();
    for (int h = 0; h < network.Hidden(); ++h)
        for (int i = 0; i < network.Inputs(); ++i) {
            // Inputs are spliced frame after frame, so the remainder tells which cepstrum input i
            // holds, whatever its offset.
            const size_t d = size_t(i % CepstraPerFrame);
            float& weight = linear1[size_t(h) * network.Inputs() + i];
            // w * (x - mean) * scale equals (w * scale) * x - (w * scale) * mean. The weight is
            // therefore scaled first and the bias takes the scaled value: w = 2, scale 0.5 and
            // mean 4 give weight 1 and lower the bias by 4.
            weight *= model.normaliser.inverseDeviation[d];
            bias1[size_t(h)] -= weight * model.normaliser.mean[d];
        }

    std::ostringstream out;
    // Eight significant digits instead of the stream's default six keep the written weights closer
    // to the trained ones.
    out.precision(8);
    out << "<Nnet3> \ninput-node name=input dim=" << CepstraPerFrame << "\n";
    out << "component-node name=affine1 component=affine1 input=Append(";
    // The appended frames must come in the order in which Splice laid them out in training, or the
    // columns of the first layer would meet the wrong frames.
    for (int offset : model.offsets) {
        if (offset != model.offsets.front()) out << ", ";
        if (offset == 0)
            out << "input";
        else
            out << "Offset(input, " << offset << ")";
    }
    out << ")\n"
           "component-node name=relu1 component=relu1 input=affine1\n"
           "component-node name=affine2 component=affine2 input=relu1\n"
           "component-node name=logsoftmax component=logsoftmax input=affine2\n"
           "output-node name=output input=logsoftmax objective=linear\n\n";
    out << "<NumComponents> 4 \n";
    out << "<ComponentName> affine1 <AffineComponent> <LearningRate> 0.001 <LinearParams> ";
    WriteMatrix(out, linear1, network.Hidden(), network.Inputs());
    out << "<BiasParams> ";
    WriteVector(out, bias1);
    out << "</AffineComponent> \n";
    out << "<ComponentName> relu1 <RectifiedLinearComponent> <Dim> " << network.Hidden()
        << " <ValueAvg>  [ ]\n<DerivAvg>  [ ]\n<Count> 0 </RectifiedLinearComponent> \n";
    out << "<ComponentName> affine2 <AffineComponent> <LearningRate> 0.001 <LinearParams> ";
    WriteMatrix(out, network.Linear2(), network.Outputs(), network.Hidden());
    out << "<BiasParams> ";
    WriteVector(out, network.Bias2());
    out << "</AffineComponent> \n";
    out << "<ComponentName> logsoftmax <LogSoftmaxComponent> <Dim> " << network.Outputs()
        << " <ValueAvg>  [ ]\n<DerivAvg>  [ ]\n<Count> 0 </LogSoftmaxComponent> \n</Nnet3> \n";
    // The context is read off the two ends of the list, so the offsets must ascend from zero or
    // below to zero or above. Ends of -12 and 12 give 12 frames on either side.
    out << "<LeftContext> " << -model.offsets.front() << " <RightContext> " << model.offsets.back()
        << " <Priors> ";
    std::vector<float> priors(model.priors.begin(), model.priors.end());
    WriteVector(out, priors);
    return out.str();
}

// HCL: from state 0 (start and end of every word) through silence or one word's
// HMM back to 0. The first arc of a word carries its word id. Self-loops follow the
// arc that enters their state, as in Kaldi's reordered graphs.
//
// An utterance may also end inside silence. libvosk ends an utterance mid-stream
// after half a second of trailing silence only while the best path can end nearly
// as cheaply as it goes on (a final state at most 2 above it). With state 0 as the
// only end, leaving the long silence state alone costs 3, so only the one-second
// rule fired, and a child's one-second pause ran two words into one result.
std::string LexiconGraphText(const HmmLayout& layout, const AcousticModel& model,
                             const DecodingConfig& decoding) {
    std::ostringstream out;
    int nextState = 1;
    // Costs are negative logarithms, so a likelier step is cheaper: a chance of 0.5 costs about
    // 0.69 at a transition scale of 1.
    auto cost = [&](double chance) { return -std::log(chance) * decoding.transitionScale; };
    // Writes one HMM as a chain of new graph states that leaves state 0 and returns to it.
    // nextState runs on across calls, so no two HMMs share a state other than 0.
    auto path = [&](const PhoneHmm& hmm, int wordId, double entryCost) {
        int from = 0;
        for (size_t s = 0; s < hmm.pdfs.size(); ++s) {
            const int transitionState = hmm.firstTransitionState + int(s);
            const double stay = model.selfLoopChance[size_t(hmm.pdfs[s])];
            const int state = nextState++;
            // An arc is labelled with the forward id of the state it enters but charged with the
            // chance of leaving the state before it. The first arc has no state before it and
            // takes the entry cost; the last state's leaving is charged on the unlabelled arc back
            // to 0.
            const double enter =
                s == 0 ? entryCost : cost(1.0 - model.selfLoopChance[size_t(hmm.pdfs[s - 1])]);
            out << from << ' ' << state << ' ' << HmmLayout::Forward(transitionState) << ' '
                << (s == 0 ? wordId : 0) << ' ' << enter << "\n";
            out << state << ' ' << state << ' ' << HmmLayout::SelfLoop(transitionState) << " 0 " << cost(stay)
                << "\n";
            from = state;
        }
        out << from << " 0 0 0 " << cost(1.0 - model.selfLoopChance[size_t(hmm.pdfs.back())]) << "\n";
    };
    const int firstSilenceState = nextState;
    path(layout.Silence(), 0, 0.0);
    const int silenceEnd = nextState;
    // The garbage word takes the id after the last vocabulary word, the one words.txt gives to
    // UnknownWord. The filler has the same pdfs but word id 0, so passing through it puts no word
    // in the result.
    path(layout.Garbage(), layout.Words() + 1, decoding.garbageCost);
    path(layout.Filler(), 0, decoding.fillerCost);
    for (int w = 0; w < layout.Words(); ++w)
        path(layout.Word(w), w + 1, 0.0);
    out << "0 0\n";
    for (int state = firstSilenceState; state < silenceEnd; ++state)
        out << state << " 0\n";
    return out.str();
}

// The free word loop: any vocabulary word, any number of times; "[unk]" only where a
// grammar asks for it.
std::string WordLoopText(int words, double wordCost) {
    // For two words at cost 2 this gives the arcs "0 0 1 1 2" and "0 0 2 2 2" and then the final
    // state "0 0".
    std::ostringstream out;
    for (int w = 1; w <= words; ++w)
        out << "0 0 " << w << ' ' << w << ' ' << wordCost << "\n";
    out << "0 0\n";
    return out.str();
}

} // namespace

void WriteModel(const fs::path& folder, const Vocabulary& vocabulary, const HmmLayout& layout,
                const AcousticModel& model, const DecodingConfig& decoding) {
    // Whatever the folder held is gone before the first write, so it must hold nothing that should
    // be kept.
    fs::remove_all(folder);
    VoskModel::WriteMfccConf(folder);
    // Silence is phone 1 in HmmLayout, which is what the endpoint option names; the filler is a
    // phone of its own and does not count as trailing silence.
    std::ostringstream conf;
    // Decoded in chunks of 0.1 s rather than 0.2 s: a pause is seen as one that much
    // sooner, for a few more calls into a tiny network.
    conf << "--min-active=200\n--max-active=3000\n--beam=" << decoding.beam << "\n--lattice-beam=6.0\n"
         << "--acoustic-scale=" << decoding.acousticScale << "\n--frame-subsampling-factor=1\n"
         << "--frames-per-chunk=10\n--endpoint.silence-phones=1\n--endpoint.rule2.min-trailing-silence=0.5\n"
            "--endpoint.rule3.min-trailing-silence=1.0\n--endpoint.rule4.min-trailing-silence=2.0\n";
    VoskModel::WriteText(folder / "conf" / "model.conf", conf.str());
    VoskModel::WriteText(folder / "am" / "final.mdl",
                         TransitionModelText(layout, model) + NetworkText(model));

    std::string words = "<eps> 0\n";
    for (size_t w = 0; w < vocabulary.Words().size(); ++w)
        words += vocabulary.Words()[w].word + " " + std::to_string(w + 1) + "\n";
    words += std::string(UnknownWord) + " " + std::to_string(vocabulary.Words().size() + 1) + "\n";
    VoskModel::WriteText(folder / "graph" / "words.txt", words);
    // Each word is a single phone here, so word phones, the garbage word's included, are
    // singletons. Silence and filler stand outside words.
    std::string boundaries;
    for (const auto& phone : layout.Phones())
        boundaries +=
            std::to_string(phone.phone) +
            (phone.phone == layout.Silence().phone || phone.phone == layout.Filler().phone ? " nonword\n"
                                                                                           : " singleton\n");
    VoskModel::WriteText(folder / "graph" / "phones" / "word_boundary.int", boundaries);
    VoskModel::WriteLookaheadGraph(folder / "graph", LexiconGraphText(layout, model, decoding),
                                   WordLoopText(layout.Words(), decoding.wordCost));
}

void ZipModel(const fs::path& folder, const fs::path& zip, const std::string& entryFolder) {
    fs::create_directories(zip.parent_path());
    // The archive grows under another name and takes the final one in the last step, so a failure
    // before that leaves an existing zip as it was.
    const fs::path partial = zip.string() + ".partial";
    fs::remove(partial);
    int error = 0;
    zip_t* archive = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("cannot create " + partial.string());
    std::vector<fs::path> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        entries.push_back(entry.path());
    // Directory iteration has no fixed order; sorting gives the archive one, and puts a folder
    // ahead of its contents.
    std::sort(entries.begin(), entries.end());
    constexpr time_t FixedTime = 1767225600; // 2026-01-01
    // Throws in every case, so the code after a failed check can rely on a valid index. The
    // archive is discarded first because nothing else releases it.
    auto fail = [&](const std::string& what) {
        zip_discard(archive);
        throw std::runtime_error("cannot zip " + what);
    };
    const std::string prefix = entryFolder;
    auto addFolder = [&](const std::string& name) {
        const zip_int64_t index = zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
        if (index < 0 || zip_file_set_mtime(archive, zip_uint64_t(index), FixedTime, 0) < 0) fail(name);
    };
    // Adds the parent folders of the prefix: "assets/models/x" gives "assets" and "assets/models",
    // and the line after the loop adds the whole.
    for (size_t slash = 0; (slash = prefix.find('/', slash + 1)) != std::string::npos;)
        addFolder(prefix.substr(0, slash));
    addFolder(prefix);
    for (const auto& path : entries) {
        const std::string name = prefix + "/" + fs::relative(path, folder).generic_string();
        if (fs::is_directory(path)) {
            addFolder(name);
            continue;
        }
        // libzip reads the file's contents when the archive is closed, so the files must stay in
        // place until then.
        zip_source_t* source = zip_source_file(archive, path.c_str(), 0, 0);
        if (!source) fail(name);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // The archive owns the source once it is added; after a failed add it still belongs to
        // this function.
        if (index < 0) zip_source_free(source);
        if (index < 0 || zip_file_set_mtime(archive, zip_uint64_t(index), FixedTime, 0) < 0) fail(name);
    }
    // The data is written here, and a failed close leaves the archive open, hence the discard.
    if (zip_close(archive) < 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write " + partial.string());
    }
    fs::rename(partial, zip);
}

} // namespace Okavel::WordModel
