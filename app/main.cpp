#include <cstdio>

int main() {
    std::puts("storyknots");
    return 0;
}
