// An unbounded queue for one producer thread and one consumer thread, without locks: the
// network thread pushes events while the main thread polls in a tight loop, and a shared lock
// would make each push wait for the poller.
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <utility>

namespace rot::net {

template <class T>
class SpscQueue {
  public:
    SpscQueue() : head_(new Node), tail_(head_) {}
    ~SpscQueue() {
        while (head_) {
            Node* next = head_->next.load(std::memory_order_relaxed);
            delete head_;
            head_ = next;
        }
    }
    SpscQueue(const SpscQueue&) = delete;
    SpscQueue& operator=(const SpscQueue&) = delete;

    // Producer thread only.
    void push(T value) {
        Node* node = new Node;
        node->value.emplace(std::move(value));
        tail_->next.store(node, std::memory_order_release);
        tail_ = node;
        pushed_.fetch_add(1, std::memory_order_release);
    }

    // Consumer thread only: how many values are ready now (more may follow).
    std::size_t readyCount() const { return pushed_.load(std::memory_order_acquire) - popped_; }

    // Consumer thread only: the oldest value, or nullopt when empty.
    std::optional<T> pop() {
        Node* next = head_->next.load(std::memory_order_acquire);
        if (!next) return std::nullopt;
        std::optional<T> out = std::move(next->value);
        next->value.reset();
        delete head_;  // the old dummy; `next` becomes the new one
        head_ = next;
        ++popped_;
        return out;
    }

  private:
    struct Node {
        std::atomic<Node*> next{nullptr};
        std::optional<T> value;
    };

    Node* head_;  // consumer side: a dummy before the oldest value
    Node* tail_;  // producer side
    std::atomic<std::size_t> pushed_{0};
    std::size_t popped_ = 0;  // consumer side
};

}  // namespace rot::net
