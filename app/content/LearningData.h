#pragma once
// The lists the learning screens are built from (the pinyin table, the books,
// the songs' words, the picture shows): JSON files under "data/" of the
// content folder, the same files the content generator reads.
#include "platform/core/FieldCodec.h"

#include <optional>
#include <string>

namespace LearningData {

// The parsed file, or nothing (and one logged line) when it is missing or damaged.
std::optional<Okavel::Json> Read(const std::string& relativePath);

} // namespace LearningData
