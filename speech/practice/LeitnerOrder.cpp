#include "speech/practice/LeitnerOrder.h"

#include <algorithm>
#include <numeric>

namespace Sprekto::Practice {

std::vector<std::size_t> LeitnerOrder::NextSet(const std::vector<WordProgress>& progress, int setSize) {
    std::vector<std::size_t> order(progress.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const auto& pa = progress[a];
        const auto& pb = progress[b];
        if (pa.box != pb.box) return pa.box < pb.box;
        if (pa.lastPractised != pb.lastPractised) return pa.lastPractised < pb.lastPractised;
        return pa.bestStars < pb.bestStars;
    });
    order.resize(std::min(order.size(), static_cast<std::size_t>(std::max(setSize, 0))));
    return order;
}

} // namespace Sprekto::Practice
