// Heap allocations per audio block in steady state, on the real library: a source
// rents a block from the pool, fills it, hands it to the recognizer worker and gives
// it back, as the speech sources do every frame. Prints the sample buffers allocated
// per block (goal: 0) and, for reference, every heap allocation per block on the
// audio path of the main thread and in the whole process (libvosk's own included).
#include "BenchSupport.h"

#include "speech/core/RecognizerWrapper.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {
std::atomic<long long> processAllocations{0};
thread_local long long threadAllocations = 0;

void* Allocate(std::size_t size) {
    processAllocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using Sprekto::Core::RecognizerWrapper;
using Sprekto::Utils::ArrayPool;
constexpr int BlockSize = 4096;

} // namespace

int main() {
    auto model = SpeechBench::ToneModel();
    const auto audio = SpeechBench::SpeechLikeAudio(60.0);
    ArrayPool<float> pool;
    RecognizerWrapper wrapper(pool);
    wrapper.SpeechModel = model;
    wrapper.Start(Okavel::VoskModel::ToneSampleRate);

    const std::size_t blocks = audio.size() / BlockSize;
    const std::size_t warmUp = 20;
    long long buffersBefore = 0, processBefore = 0, audioPathAllocations = 0;
    std::size_t received = 0;
    for (std::size_t i = 0; i < blocks; ++i) {
        if (i == warmUp) {
            buffersBefore = pool.AllocatedArrays();
            processBefore = processAllocations.load();
        }
        const long long threadBefore = threadAllocations;
        std::vector<float> block = pool.Rent(BlockSize);
        std::copy_n(audio.begin() + long(i * BlockSize), BlockSize, block.begin());
        wrapper.EnqueueSamples(block.data(), BlockSize);
        pool.Return(std::move(block));
        if (i >= warmUp) audioPathAllocations += threadAllocations - threadBefore;

        // Audio arrives in real time and the worker keeps up: let it catch up to
        // within one block before the next one comes.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (received + 1 < i + 1 && std::chrono::steady_clock::now() < deadline) {
            while (wrapper.GetNextResult())
                ++received;
            std::this_thread::yield();
        }
    }
    const long long buffers = pool.AllocatedArrays() - buffersBefore;
    const long long process = processAllocations.load() - processBefore;
    wrapper.Stop();
    wrapper.Join();
    while (wrapper.GetNextResult())
        ++received;

    const double steady = double(blocks - warmUp);
    std::printf("steady-state blocks: %.0f of %d samples; results received: %zu\n", steady, BlockSize,
                received);
    std::printf("sample buffers allocated per block: %.4f (goal 0)\n", double(buffers) / steady);
    std::printf("heap allocations per block on the main thread's audio path: %.4f\n",
                double(audioPathAllocations) / steady);
    std::printf("heap allocations per block in the whole process (libvosk and result texts included): %.2f\n",
                double(process) / steady);
    return buffers == 0 ? 0 : 1;
}
