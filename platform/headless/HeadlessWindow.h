// A window without a screen: it keeps the presented pixels for tests and tools to
// read, and plays back mouse events that the caller scripts.
#pragma once

#include <deque>
#include <vector>

#include "platform/window.h"

namespace orv::platform {

class HeadlessWindow : public NativeWindow {
public:
    bool create(void* parent, int width, int height, WindowClient* client) override;
    void destroy() override;
    bool isOpen() const override { return open_; }
    bool resize(int width, int height) override;
    void present(const std::uint32_t* pixels, int stride, int x, int y, int w, int h) override;
    void dispatchEvents() override;
    bool takeMouseEvent(MouseEvent& event) override;

    // Scripting: events are queued and delivered by dispatchEvents (presses and releases
    // with nobody tracking) or taken by a tracking loop (takeMouseEvent). When the queue
    // runs dry while the button is held, the button is released where the pointer was.
    void queueMouse(const MouseEvent& event) { queue_.push_back(event); }
    void requestPaint() { paintPending_ = true; }
    std::size_t pendingEvents() const { return queue_.size(); }

    int width() const { return width_; }
    int height() const { return height_; }
    // What the screen shows: the pixels presented so far (0 where nothing was presented).
    const std::vector<std::uint32_t>& screen() const { return screen_; }
    std::uint32_t pixel(int x, int y) const { return screen_[static_cast<std::size_t>(y) * width_ + x]; }
    int presentCount() const { return presents_; }

private:
    bool open_ = false;
    bool paintPending_ = false;
    int width_ = 0;
    int height_ = 0;
    int presents_ = 0;
    WindowClient* client_ = nullptr;
    std::deque<MouseEvent> queue_;
    MouseEvent last_{MouseEvent::Kind::ButtonUp, 0, 0, false, false};
    std::vector<std::uint32_t> screen_;
};

}  // namespace orv::platform
