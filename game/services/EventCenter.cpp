/*
 * Holds the shared listener table of the event bus and the checks that the header's add, remove
 * and broadcast templates run before casting. Each check compares the stored delegate type with
 * the caller's, so the any_cast after it matches. The table has no lock, so callers must not use
 * it from several threads at once.
 */
#include "game/services/EventCenter.h"

namespace game {

std::string eventTypeName(EventType key) {
  switch (key) {
    case EventType::DrawOver: return "DrawOver";
  }
  return std::to_string(static_cast<std::int32_t>(key));
}

std::map<EventType, EventCenter::Entry> EventCenter::m_EventTable;

void EventCenter::AddListener(EventType key, CallBack::Target callBack) { add<>(key, std::move(callBack)); }

void EventCenter::RemoveListener(EventType key, const CallBack::Target& callBack) { remove<>(key, callBack); }

void EventCenter::Broadcast(EventType key) { broadcast<>(key); }

void EventCenter::resetForTests() { m_EventTable.clear(); }

bool EventCenter::hasKey(EventType key) { return m_EventTable.contains(key); }

std::size_t EventCenter::listenerCount(EventType key) {
  const auto it = m_EventTable.find(key);
  // empty() has to come first: countOf is null in an entry that was created but not yet filled.
  return it == m_EventTable.end() || it->second.empty() ? 0 : it->second.countOf(it->second.callBacks);
}

void EventCenter::OnListenerAdding(EventType key, const ListenerKind& kind) {
  // try_emplace keeps an existing entry, and add relies on the key being present afterwards. An
  // empty entry accepts a listener of any kind.
  const Entry& entry = m_EventTable.try_emplace(key).first->second;
  if (!entry.empty() && std::type_index(entry.callBacks.type()) != kind.type) {
    throw EventCenterError("尝试为事件" + eventTypeName(key) + "添加不同类型的委托，当前事件所对应的委托是" +
                           entry.typeName + ",要添加的委托类型为" + kind.name);
  }
}

void EventCenter::OnListenerRemoving(EventType key, const ListenerKind& kind) {
  const auto it = m_EventTable.find(key);
  if (it == m_EventTable.end()) throw EventCenterError("移除监听错误：没有事件码" + eventTypeName(key));
  const Entry& entry = it->second;
  if (entry.empty()) throw EventCenterError("移除监听错误：事件" + eventTypeName(key) + "没有对应的委托");
  if (std::type_index(entry.callBacks.type()) != kind.type) {
    throw EventCenterError("溢出监听错误：尝试为事件" + eventTypeName(key) + "移除不同类型的委托，当前委托类型为" +
                           entry.typeName + "，要移除的委托类型为" + kind.name);
  }
}

void EventCenter::OnListenerRemoved(EventType key) {
  const auto it = m_EventTable.find(key);
  // The key stays while other listeners remain, including when remove found no equal one.
  if (it != m_EventTable.end() && it->second.empty()) m_EventTable.erase(it);
}

const std::any* EventCenter::findForBroadcast(EventType key, std::type_index kind) {
  const auto it = m_EventTable.find(key);
  if (it == m_EventTable.end()) return nullptr;
  const Entry& entry = it->second;
  // Types must match exactly: a key holding CallBack1<int> listeners throws when broadcast with a
  // float, with no conversion tried.
  if (entry.empty() || std::type_index(entry.callBacks.type()) != kind) {
    throw EventCenterError("广播事件错误：事件" + eventTypeName(key) + "对应委托具有不同的类型");
  }
  return &entry.callBacks;
}

}  // namespace game
