#pragma once
// Handle tables of the audio layer. A handle packs its kind (bits 29-31), the slot's
// generation (bits 16-28) and the slot index (bits 0-15); the generation moves on whenever
// a slot is emptied or handed out again, so an old handle never matches the new occupant.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/audio.h"

namespace plat::audio_detail {

inline constexpr uint32_t KIND_SAMPLE = 1;
inline constexpr uint32_t KIND_CHANNEL = 2;
inline constexpr uint32_t KIND_MUSIC = 3;
inline constexpr uint32_t KIND_STREAM = 4;

inline constexpr uint32_t kIndexBits = 16;
inline constexpr uint32_t kGenerationMask = 0x1FFF;
inline constexpr uint32_t kMaxSlots = 1u << kIndexBits;

inline uint32_t HandleKind(AudioHandle h)
{
    return h >> 29;
}
inline uint32_t HandleIndex(AudioHandle h)
{
    return h & (kMaxSlots - 1);
}
inline uint32_t HandleGeneration(AudioHandle h)
{
    return (h >> kIndexBits) & kGenerationMask;
}

template <class T> class SlotTable
{
  public:
    explicit SlotTable(uint32_t kind) : kind_(kind) {}

    // Stores the item in a free slot; 0 when every slot is taken.
    AudioHandle Add(std::unique_ptr<T> item)
    {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else if (slots_.size() < kMaxSlots) {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({});
        } else {
            return 0;
        }
        slots_[index].item = std::move(item);
        return HandleOf(index);
    }

    T* Find(AudioHandle h) const
    {
        uint32_t index = HandleIndex(h);
        if (HandleKind(h) != kind_ || index >= slots_.size())
            return nullptr;
        const Slot& s = slots_[index];
        if (!s.item || s.generation != HandleGeneration(h))
            return nullptr;
        return s.item.get();
    }

    // Empties the slot; the caller destroys the item (outside the mixer lock if it likes).
    std::unique_ptr<T> Take(uint32_t index)
    {
        Slot& s = slots_[index];
        NextGeneration(s);
        free_.push_back(index);
        return std::move(s.item);
    }

    // The slot keeps its item but gets a new handle; the previous handle goes stale.
    AudioHandle Renew(uint32_t index)
    {
        NextGeneration(slots_[index]);
        return HandleOf(index);
    }

    AudioHandle HandleOf(uint32_t index) const
    {
        return (kind_ << 29) | (slots_[index].generation << kIndexBits) | index;
    }
    T* At(uint32_t index) const { return index < slots_.size() ? slots_[index].item.get() : nullptr; }
    uint32_t Size() const { return static_cast<uint32_t>(slots_.size()); }

    template <class F> void ForEach(F&& f)
    {
        for (Slot& s : slots_)
            if (s.item)
                f(*s.item);
    }

    std::vector<std::unique_ptr<T>> TakeAll()
    {
        std::vector<std::unique_ptr<T>> items;
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].item)
                items.push_back(Take(i));
        return items;
    }

  private:
    struct Slot {
        uint32_t generation = 1;
        std::unique_ptr<T> item;
    };

    static void NextGeneration(Slot& s)
    {
        s.generation = (s.generation + 1) & kGenerationMask;
        if (s.generation == 0)
            s.generation = 1;
    }

    uint32_t kind_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

} // namespace plat::audio_detail
