#include "tools/voskmodel/ToneModel.h"

#include "tools/voskmodel/Mfcc.h"
#include "tools/voskmodel/ModelFiles.h"

#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace Okavel::VoskModel {

namespace {

namespace fs = std::filesystem;

// Entering a word costs this much on the graph, so a steady tone stays one word
// instead of splitting into repeats, while the repeats remain close enough to be
// kept in the lattice as alternatives.
constexpr double WordEntryCost = 4.0;
// How many nats separate the two closest classes at their centroids.
constexpr double ClassSeparation = 30.0;

// Class 0 is silence, class i the i-th word; each class is one phone and one pdf.
std::vector<std::vector<double>> ClassCentroids() {
    std::vector<std::vector<float>> signals;
    std::vector<float> silence;
    AppendSilence(silence, 1.0);
    signals.push_back(silence);
    for (const auto& word : ToneWords()) {
        std::vector<float> tone;
        AppendTone(tone, word.word, 1.0);
        signals.push_back(tone);
    }
    std::vector<std::vector<double>> centroids;
    for (const auto& signal : signals) {
        auto frames = ComputeMfcc(signal, ToneSampleRate);
        std::vector<double> mean(MfccDim, 0.0);
        int used = 0;
        for (size_t f = 5; f + 5 < frames.size(); ++f, ++used)
            for (int d = 0; d < MfccDim; ++d)
                mean[d] += frames[f][d];
        for (double& value : mean)
            value /= used;
        centroids.push_back(mean);
    }
    return centroids;
}

double SquaredDistance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return sum;
}

std::string TransitionModelText(int phones) {
    std::ostringstream out;
    out << "<TransitionModel> \n<Topology> \n<TopologyEntry> \n<ForPhones> \n";
    for (int p = 1; p <= phones; ++p)
        out << p << ' ';
    out << "\n</ForPhones> \n"
           "<State> 0 <PdfClass> 0 <Transition> 0 0.5 <Transition> 1 0.5 </State> \n"
           "<State> 1 </State> \n</TopologyEntry> \n</Topology> \n";
    out << "<Triples> " << phones << " \n";
    for (int p = 1; p <= phones; ++p)
        out << p << " 0 " << p - 1 << " \n";
    out << "</Triples> \n<LogProbs> \n [ 0";
    for (int t = 0; t < 2 * phones; ++t)
        out << ' ' << std::log(0.5);
    out << " ]\n</LogProbs> \n</TransitionModel> \n";
    return out.str();
}

// A nearest-centroid classifier written as affine + log-softmax:
// -k|x - m|^2 = 2k m.x - k|m|^2 - k|x|^2, and the last term cancels in the softmax.
std::string AcousticModelText(const std::vector<std::vector<double>>& centroids) {
    double closest = INFINITY;
    for (size_t a = 0; a < centroids.size(); ++a)
        for (size_t b = a + 1; b < centroids.size(); ++b)
            closest = std::min(closest, SquaredDistance(centroids[a], centroids[b]));
    const double k = ClassSeparation / closest;
    const int classes = int(centroids.size());

    std::ostringstream out;
    out.precision(9);
    out << "<Nnet3> \n"
        << "input-node name=input dim=" << MfccDim << "\n"
        << "component-node name=affine component=affine input=input\n"
        << "component-node name=logsoftmax component=logsoftmax input=affine\n"
        << "output-node name=output input=logsoftmax objective=linear\n\n";
    out << "<NumComponents> 2 \n<ComponentName> affine <AffineComponent> <LearningRate> 0.001 <LinearParams> "
           " [\n";
    for (int c = 0; c < classes; ++c) {
        out << " ";
        for (int d = 0; d < MfccDim; ++d)
            out << ' ' << 2 * k * centroids[c][d];
        out << (c + 1 == classes ? " ]\n" : " \n");
    }
    out << "<BiasParams>  [";
    for (int c = 0; c < classes; ++c) {
        double norm = 0;
        for (double value : centroids[c])
            norm += value * value;
        out << ' ' << -k * norm;
    }
    out << " ]\n</AffineComponent> \n";
    out << "<ComponentName> logsoftmax <LogSoftmaxComponent> <Dim> " << classes
        << " <ValueAvg>  [ ]\n<DerivAvg>  [ ]\n<Count> 0 </LogSoftmaxComponent> \n</Nnet3> \n";
    out << "<LeftContext> 0 <RightContext> 0 <Priors>  [ ]\n";
    return out.str();
}

// Transition ids of phone p: 2p-1 is its self-loop, 2p its way out (listed in that
// order in the topology). Self-loops follow the entering arc, as Kaldi's reordered
// graphs have them, so word alignment reads the phones correctly. The same word
// loop serves as HCL for runtime grammars, which then restrict the word sequence.
std::string GraphText(int words) {
    auto selfLoop = [](int phone) { return 2 * phone - 1; };
    auto entry = [](int phone) { return 2 * phone; };
    std::ostringstream out;
    out << "0 1 " << entry(1) << " 0 0\n";
    out << "1 1 " << selfLoop(1) << " 0 0\n";
    out << "1 0 0 0 0\n";
    for (int w = 1; w <= words; ++w) {
        int state = 1 + w;
        int phone = 1 + w;
        out << "0 " << state << ' ' << entry(phone) << ' ' << w << ' ' << WordEntryCost << "\n";
        out << state << ' ' << state << ' ' << selfLoop(phone) << " 0 0\n";
        out << state << " 0 0 0 0\n";
    }
    for (int state = 0; state <= 1 + words; ++state)
        out << state << " 0\n";
    return out.str();
}

} // namespace

const std::vector<ToneWord>& ToneWords() {
    static const std::vector<ToneWord> words = {
        {"你好", 300.0}, {"谢谢", 650.0}, {"苹果", 1200.0}, {"老师", 2100.0}, {"再见", 3500.0},
    };
    return words;
}

const ToneWord& FindToneWord(const std::string& word) {
    for (const auto& candidate : ToneWords())
        if (candidate.word == word) return candidate;
    throw std::invalid_argument("no tone for word " + word);
}

void AppendTone(std::vector<float>& samples, const std::string& word, double seconds) {
    const double frequency = FindToneWord(word).frequency;
    const auto count = static_cast<size_t>(seconds * ToneSampleRate);
    samples.reserve(samples.size() + count);
    for (size_t i = 0; i < count; ++i)
        samples.push_back(
            float(ToneAmplitude * std::sin(2.0 * std::numbers::pi * frequency * double(i) / ToneSampleRate)));
}

void AppendSilence(std::vector<float>& samples, double seconds) {
    samples.resize(samples.size() + static_cast<size_t>(seconds * ToneSampleRate), 0.0F);
}

// Every word with the same cost, for decoding without a grammar on a runtime graph.
std::string WordLoopText(int words) {
    std::ostringstream out;
    for (int w = 1; w <= words; ++w)
        out << "0 0 " << w << ' ' << w << ' ' << WordEntryCost << "\n";
    out << "0 0\n";
    return out.str();
}

void WriteStaticGraph(const fs::path& graph, int words) {
    const fs::path text = graph / "HCLG.txt";
    WriteText(text, GraphText(words));
    Run({FstTool("fstcompile"), text.string(), (graph / "HCLG.fst").string()});
    fs::remove(text);
}

void WriteRuntimeGraph(const fs::path& graph, int words) {
    WriteLookaheadGraph(graph, GraphText(words), WordLoopText(words));
}

void GenerateToneModel(const fs::path& folder, ToneGraph graph) {
    const int words = int(ToneWords().size());
    const int phones = words + 1;

    WriteMfccConf(folder);
    WriteText(folder / "conf" / "model.conf",
              "--min-active=20\n--max-active=1000\n--beam=13.0\n--lattice-beam=9.0\n--acoustic-scale=1.0\n"
              "--frame-subsampling-factor=3\n--endpoint.silence-phones=1\n"
              "--endpoint.rule2.min-trailing-silence=0.5\n--endpoint.rule3.min-trailing-silence=1.0\n"
              "--endpoint.rule4.min-trailing-silence=2.0\n");
    WriteText(folder / "am" / "final.mdl", TransitionModelText(phones) + AcousticModelText(ClassCentroids()));

    std::string wordTable = "<eps> 0\n";
    for (int w = 1; w <= words; ++w)
        wordTable += ToneWords()[w - 1].word + " " + std::to_string(w) + "\n";
    WriteText(folder / "graph" / "words.txt", wordTable);
    std::string boundaries = "1 nonword\n";
    for (int p = 2; p <= phones; ++p)
        boundaries += std::to_string(p) + " singleton\n";
    WriteText(folder / "graph" / "phones" / "word_boundary.int", boundaries);

    if (graph == ToneGraph::Static)
        WriteStaticGraph(folder / "graph", words);
    else
        WriteRuntimeGraph(folder / "graph", words);
}

} // namespace Okavel::VoskModel
