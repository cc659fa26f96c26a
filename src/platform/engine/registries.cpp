/*
 * Turns the current flags of objects and behaviours into membership of ordered lists, touching a
 * list only where the wanted membership differs from the recorded one. Objects keep that record as
 * two flags, behaviours as bits in listed_, so repeating a refresh changes nothing. Refreshing an
 * object hands its listed state on to its behaviours, and refreshTree carries this down the
 * hierarchy. A tag change needs leaveTag while the old tag is still stored, then a refresh.
 */
#include "platform/engine/registries.h"

namespace tp {
namespace {

// Count is 5, so this is bit 32; it shares listed_ with the phase bits and must not coincide with
// one.
constexpr unsigned kKindBit = 1u << static_cast<int>(Phase::Count);
constexpr unsigned kTicking = kStartPhase | kPhysicsPhase | kFramePhase | kAfterFramePhase;

template <class T>
void place(OrderedList<T>& list, OrderKey key, T& item, bool& listed, bool want) {
  if (want == listed) return;
  listed = want;
  if (want)
    list.insert(key, &item);
  else
    list.erase(key);
}

}  // namespace

OrderKey Registries::keyOf(const SceneObject& o, std::uint32_t slot) { return {o.serial_, slot}; }

bool Registries::listed(const SceneObject& o) { return o.inScene_ && !o.freeing_ && o.activeInHierarchy(); }

void Registries::refresh(SceneObject& o) {
  const bool live = listed(o);
  place(active_, keyOf(o), o, o.listedActive_, live);
  const bool byTag = live && !o.destroyPending_;
  // Tested here as well as in place(), so an object whose tag listing is unchanged neither looks
  // up nor creates a tag list.
  if (byTag != o.listedTag_) place(tagList(o), keyOf(o), o, o.listedTag_, byTag);
  for (const auto& b : o.behaviours_) refresh(*b, live);
}

void Registries::refresh(Behaviour& b) { refresh(b, listed(*b.owner_)); }

void Registries::refresh(Behaviour& b, bool objectListed) {
  const bool on = objectListed && b.enabled_;
  unsigned want = 0;
  if (on && b.kind_ >= 0) want |= kKindBit;
  if (on && b.createdCalled_) {
    want |= b.phases_ & ~kStartPhase;
    // A behaviour that has just a physics or frame phase still gets a start entry; one with the
    // quit phase alone does not.
    if (!b.started_ && (b.phases_ & kTicking)) want |= kStartPhase;
  }
  // Bits that differ: kind wanted and listed, frame newly wanted, leaves just the frame bit, so
  // one list is touched.
  const unsigned change = want ^ b.listed_;
  if (!change) return;
  b.listed_ = want;
  const OrderKey key = keyOf(*b.owner_, b.slot_);
  auto apply = [&](OrderedList<Behaviour>& list, unsigned bit) {
    if (!(change & bit)) return;
    if (want & bit)
      list.insert(key, &b);
    else
      list.erase(key);
  };
  if (b.kind_ >= 0) {
    if (static_cast<std::size_t>(b.kind_) >= kinds_.size()) kinds_.resize(static_cast<std::size_t>(b.kind_) + 1);
    apply(kinds_[static_cast<std::size_t>(b.kind_)], kKindBit);
  }
  apply(phases_[static_cast<int>(Phase::Start)], kStartPhase);
  apply(phases_[static_cast<int>(Phase::Physics)], kPhysicsPhase);
  apply(phases_[static_cast<int>(Phase::Frame)], kFramePhase);
  apply(phases_[static_cast<int>(Phase::AfterFrame)], kAfterFramePhase);
  apply(phases_[static_cast<int>(Phase::AppQuit)], kAppQuitPhase);
}

void Registries::refreshTree(SceneObject& root) {
  refresh(root);
  for (SceneObject* c : root.children_)
    if (c->activeSelf_) refreshTree(*c);
}

void Registries::leaveTag(SceneObject& o) {
  if (!o.listedTag_) return;
  place(tagList(o), keyOf(o), o, o.listedTag_, false);
}

OrderedList<SceneObject>& Registries::tagList(const SceneObject& o) {
  if (!o.tagList_) {
    auto it = tags_.find(o.tag_);
    if (it == tags_.end()) it = tags_.emplace(o.tag_, OrderedList<SceneObject>{}).first;
    // Map nodes stay put as tags are added, so the cached pointer holds until the tag changes.
    o.tagList_ = &it->second;
  }
  return *o.tagList_;
}

const OrderedList<SceneObject>* Registries::tagged(std::string_view tag) const {
  auto it = tags_.find(tag);
  return it == tags_.end() ? nullptr : &it->second;
}

const OrderedList<Behaviour>* Registries::ofKind(int kind) const {
  return kind >= 0 && static_cast<std::size_t>(kind) < kinds_.size() ? &kinds_[static_cast<std::size_t>(kind)]
                                                                      : nullptr;
}

}  // namespace tp
