#pragma once

#include <string>

namespace engine {

// Keys the game distinguishes: the back key (Escape on desktop), the commands a desktop's
// keyboard shortcuts give (key_shortcuts.h), and everything else.
enum class KeyCode { Back, Undo, NewGame, Retry, Help, Hint, Options, Other };

// What a listener call-back receives besides its touch or key.
class Event {
  public:
    enum class Type { Touch, Key, Custom };
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    // Lower-priority listeners do not get this event any more.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

  private:
    Type type_;
    bool stopped_ = false;
};

// A named event sent through Events::dispatchCustom.
class CustomEvent : public Event {
  public:
    CustomEvent(std::string name, void* userData)
        : Event(Type::Custom), name_(std::move(name)), userData_(userData) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return userData_; }

  private:
    std::string name_;
    void* userData_;
};

}  // namespace engine
