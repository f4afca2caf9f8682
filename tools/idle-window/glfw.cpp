// A GLFW window of 440 x 820 with an OpenGL context that waits for events and does nothing
// else: the floor under the window runner's idle cost on Linux. Ends when closed.
#include <GLFW/glfw3.h>

int main() {
    if (!glfwInit()) return 1;
    GLFWwindow* window = glfwCreateWindow(440, 820, "Idle window", nullptr, nullptr);
    if (!window) {
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    while (!glfwWindowShouldClose(window)) {
        glClear(GL_COLOR_BUFFER_BIT);
        glfwSwapBuffers(window);
        glfwWaitEvents();
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
