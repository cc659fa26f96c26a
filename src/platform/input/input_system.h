#pragma once
// The input facility of a World. At the start of every frame it reads the window's
// events (window_event_source.h), then the scripted and injected events due in this
// frame, works out touches, mouse and keys, and delivers pointer press, drag and
// release to the object under the pointer.
//
// Closing the window asks the World to quit; window events go to the window listeners.
//
//   world.addSystem<InputSystem>(world);
//   input.setPicker([](Vec2 p) { return objectUnder(p); });
#include <deque>
#include <functional>
#include <vector>

#include "platform/engine/system.h"
#include "platform/input/input_event_writer.h"
#include "platform/input/input_script.h"
#include "platform/input/input_state.h"
#include "platform/input/pointer_dispatch.h"
#include "platform/input/window_event.h"
#include "platform/input/window_event_source.h"

namespace tp {

class World;
class InputSystem;

// Events handed in now, taking effect in the next frame that begins.
class InputInjector : public InputEventWriter<InputInjector> {
 private:
  friend class InputEventWriter<InputInjector>;
  friend class InputSystem;
  explicit InputInjector(std::deque<InputEvent>& queue) : queue_(queue) {}
  void push(const InputEvent& e) { queue_.push_back(e); }
  std::deque<InputEvent>& queue_;
};

using WindowListener = std::function<void(const WindowEvent&)>;
using UiHitTest = std::function<bool(Vec2 screenPoint)>;

class InputSystem : public System {
 public:
  explicit InputSystem(World& world);
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  void beginFrame() override;

  const InputState& state() const { return state_; }
  const PointerState& pointer() const { return pointer_.state(); }
  SceneObject* pressedObject() const { return pointer_.pressedObject(); }
  void setMouseSimulatesTouch(bool on) { state_.setMouseSimulatesTouch(on); }

  // Hooks the lead wires to the camera and physics, and to the user interface.
  void setPicker(Picker picker) { pointer_.setPicker(std::move(picker)); }
  void setUiHitTest(UiHitTest test) { uiHitTest_ = std::move(test); }
  bool isPointerOverUi(Vec2 screenPoint) const { return uiHitTest_ && uiHitTest_(screenPoint); }
  // Whether the touch with this id (kMouseFingerId: the mouse) is over an element.
  bool isOverUi(int fingerId) const;

  // Scripted input.
  InputInjector& inject() { return injector_; }
  // Frame 0 of the script is the next frame that begins. Several scripts may play.
  void play(const InputScript& script);
  bool scriptsPlaying() const { return !scripts_.empty(); }

  // Returns an id for removeWindowListener.
  int addWindowListener(WindowListener listener);
  void removeWindowListener(int id);

 private:
  struct Playing {
    std::vector<InputScript::Timed> events;
    std::size_t next = 0;
    long long startFrame = -1;  // set in the first frame it plays in
  };
  void pollWindow();
  void playScripts();

  World& world_;
  InputState state_;
  PointerDispatch pointer_;
  WindowEventSource windowEvents_;
  std::deque<InputEvent> queue_;   // events waiting for a frame, in order
  std::deque<InputEvent> injected_;
  InputInjector injector_{injected_};
  std::vector<Playing> scripts_;
  std::vector<std::pair<int, WindowListener>> windowListeners_;
  int nextListenerId_ = 1;
  UiHitTest uiHitTest_;
};

}  // namespace tp
