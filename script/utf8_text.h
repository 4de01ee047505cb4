#pragma once

#include <string>

namespace klondike::script {

// text as it can go into JSON: valid UTF-8 sequences as they are, and each byte that is not part
// of one written as the four characters \xHH (a store key or a log line may hold any bytes).
std::string validUtf8(const std::string& text);

}  // namespace klondike::script
