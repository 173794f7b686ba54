// Feeds arbitrary bytes to the network message reader. Whatever it accepts
// must survive a round trip: written out again it reads back equal, bit for
// bit, and writes the same bytes again; what it refuses it names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/protocol.h"
#include "tests/net/net_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NetMessage message;
  const std::string problem = ReadNetMessage(data, size, &message);
  uint32_t version;
  if (PeekHelloVersion(data, size, &version) != (size >= 5 && data[0] == 'H')) std::abort();
  if (!problem.empty()) return 0;
  std::vector<uint8_t> first, second;
  if (!EncodeNetMessage(message, &first).empty()) std::abort();
  // Only a field set to its zero may be left out again, so never longer.
  if (first.size() > size) std::abort();
  NetMessage again;
  if (!ReadNetMessage(first.data(), first.size(), &again).empty()) std::abort();
  if (!SameMessage(message, again)) std::abort();
  if (!EncodeNetMessage(again, &second).empty() || second != first) std::abort();
  return 0;
}
