/*
 * Keeps an in-memory window. create and resize allocate a zeroed width*height screen, and present
 * copies clipped rectangles into it. dispatchEvents delivers a pending paint first, then queued
 * presses and releases to the client. takeMouseEvent lets a tracking loop consume the same queue.
 * Both paths update last_, from which a missing release is made up. create must come first;
 * destroy drops the queue and the client.
 */
#include "platform/headless/HeadlessWindow.h"

#include <algorithm>

namespace orv::platform {

bool HeadlessWindow::create(void*, int width, int height, WindowClient* client) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    client_ = client;
    // Casting before multiplying keeps the size from overflowing int.
    screen_.assign(static_cast<std::size_t>(width) * height, 0u);
    open_ = true;
    paintPending_ = true;  // a newly shown window is painted once
    return true;
}

bool HeadlessWindow::resize(int width, int height) {
    if (!open_ || width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    // Resizing discards earlier content and asks for a repaint.
    screen_.assign(static_cast<std::size_t>(width) * height, 0u);
    paintPending_ = true;
    return true;
}

void HeadlessWindow::destroy() {
    open_ = false;
    client_ = nullptr;
    queue_.clear();
}

void HeadlessWindow::present(const std::uint32_t* pixels, int stride, int x, int y, int w, int h) {
    if (!open_ || !pixels) return;
    // Source and screen share coordinates. Example: x -2, w 5 on width 10 copies columns 0 to 2. A
    // negative w copies nothing.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    for (int row = y0; row < y1; ++row)
        std::copy(pixels + static_cast<std::size_t>(row) * stride + x0, pixels + static_cast<std::size_t>(row) * stride + x1,
                  screen_.begin() + static_cast<std::ptrdiff_t>(row) * width_ + x0);
    // Counted even when clipping leaves nothing to copy.
    ++presents_;
}

void HeadlessWindow::dispatchEvents() {
    if (!open_ || !client_) return;
    if (paintPending_) {
        paintPending_ = false;
        client_->windowPaint();
    }
    // open_ is checked again on each turn because a client handler may destroy the window. Events
    // of other kinds are consumed without a call but still update last_.
    while (open_ && !queue_.empty()) {
        const MouseEvent e = queue_.front();
        queue_.pop_front();
        last_ = e;
        if (e.kind == MouseEvent::Kind::ButtonDown)
            client_->windowButtonDown(e);
        else if (e.kind == MouseEvent::Kind::ButtonUp)
            client_->windowButtonUp(e);
    }
}

bool HeadlessWindow::takeMouseEvent(MouseEvent& event) {
    if (!open_) return false;
    if (queue_.empty()) {
        // A script that runs out lets go of the button where the pointer last was, so a
        // tracking loop always ends.
        if (last_.kind == MouseEvent::Kind::ButtonUp) return false;
        last_.kind = MouseEvent::Kind::ButtonUp;
        event = last_;
        return true;
    }
    event = queue_.front();
    queue_.pop_front();
    last_ = event;
    return true;
}

}  // namespace orv::platform
