#pragma once

namespace engine {

// The device family the host runs as.
enum class Platform { Android, iPhone, iPad, Other };

// The device language.
enum class Language { English, Japanese, Other };

}  // namespace engine
