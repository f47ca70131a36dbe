// What each fuzz target provides: the libFuzzer entry and the seeds its corpus starts
// from. Seeds are made by code from fresh instances and known texts, never fetched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace orvfuzz {

using Bytes = std::vector<std::uint8_t>;

std::vector<Bytes> seedInputs();

}  // namespace orvfuzz
