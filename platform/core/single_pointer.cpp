// The single-pointer rule over the mouse, fingers and the gamepad. Back ends drop the mouse
// events their platform makes up from touches, so one finger is never two presses here.
#include "platform/core/single_pointer.h"

#include <algorithm>

#include "platform/core/input.h"

namespace platform {

// Reduces several pointers to one event stream: down_ lists every pointer held, while owner_ names
// the one whose press, moves and lift become events. Ownership goes only to a press that finds
// down_ empty, so if finger 0 lifts while finger 1 is held, finger 1 stays mute until it lifts
// too. Emit queues events and updates position_, and Drain hands them over.
SinglePointer::Held* SinglePointer::Find(PointerId id) {
    auto it = std::find_if(down_.begin(), down_.end(), [id](const Held& h) { return h.id == id; });
    return it == down_.end() ? nullptr : &*it;
}

void SinglePointer::Emit(PointerEventKind kind, Vec2 position, PointerId id) {
    position_ = position;
    events_.push_back({kind, position, id});
}

void SinglePointer::Forget(PointerId id) {
    std::erase_if(down_, [id](const Held& h) { return h.id == id; });
    if (owner_ == id)
        owner_.reset();
}

void SinglePointer::Press(PointerId id, Vec2 position) {
    if (Find(id) != nullptr) {
        Move(id, position);
        return;
    }
    const bool first = down_.empty();
    down_.push_back({id, position});
    if (first) {
        owner_ = id;
        Emit(PointerEventKind::Down, position, id);
    }
}

void SinglePointer::Move(PointerId id, Vec2 position) {
    // A mute pointer still has its held position updated but makes no event.
    if (Held* held = Find(id)) {
        held->position = position;
        if (owner_ == id && position != position_)
            Emit(PointerEventKind::Move, position, id);
    } else if (id == kMousePointer && down_.empty() && position != position_) {
        Emit(PointerEventKind::Move, position, id);
    }
}

void SinglePointer::Release(PointerId id, Vec2 position) {
    if (Find(id) == nullptr)
        return;
    // Read before Forget, which clears owner_ when this pointer owns it.
    const bool owned = owner_ == id;
    Forget(id);
    if (owned)
        Emit(PointerEventKind::Up, position, id);
}

void SinglePointer::Cancel(PointerId id) {
    Held* held = Find(id);
    if (held == nullptr)
        return;
    // Copied first because Forget erases the entry that held points to.
    const Vec2 at = held->position;
    const bool owned = owner_ == id;
    Forget(id);
    if (owned)
        Emit(PointerEventKind::Cancel, at, id);
}

void SinglePointer::CancelAll() {
    // Emitted before the reset because the event needs the owner's id.
    if (owner_)
        Emit(PointerEventKind::Cancel, position_, *owner_);
    down_.clear();
    owner_.reset();
}

void SinglePointer::Drain(RawInput& raw) {
    raw.pointerEvents.insert(raw.pointerEvents.end(), events_.begin(), events_.end());
    events_.clear();
    raw.pointersDown = downCount();
}

}  // namespace platform
