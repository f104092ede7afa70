#pragma once

#include <optional>
#include <string>

namespace qv {

// Answers message boxes without a person, for runs driven by a script. A
// backend may offer it besides IBackend; the application asks it before it
// shows a box of its own.
class IMessageBoxScript {
public:
    virtual ~IMessageBoxScript() = default;
    // The answer in place of the box, or nullopt to show the box after all.
    virtual std::optional<int> AnswerMessageBox(const std::string& text, const std::string& caption,
                                                unsigned flags) = 0;
};

}  // namespace qv
