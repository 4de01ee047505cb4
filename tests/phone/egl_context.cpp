// Test-only native methods of klondike.test.Egl: an OpenGL ES 2.0 context of Mesa's made current
// on the calling Java thread, which then plays GLSurfaceView's GL thread; its pixels read back.
// EGL_PLATFORM=surfaceless gives it with no display (a pbuffer of the frame's size).
#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <jni.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

EGLDisplay display = EGL_NO_DISPLAY;
EGLContext context = EGL_NO_CONTEXT;
EGLSurface surface = EGL_NO_SURFACE;

void release() {
    if (display == EGL_NO_DISPLAY) {
        return;
    }
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface != EGL_NO_SURFACE) {
        eglDestroySurface(display, surface);
    }
    if (context != EGL_NO_CONTEXT) {
        eglDestroyContext(display, context);
    }
    surface = EGL_NO_SURFACE;
    context = EGL_NO_CONTEXT;
}

}  // namespace

extern "C" {

// A new context on a width x height pbuffer, current on this thread (the old one is destroyed
// with everything made in it); false when EGL refuses.
JNIEXPORT jboolean JNICALL Java_klondike_test_Egl_makeCurrent(JNIEnv*, jclass, jint width,
                                                              jint height) {
    release();
    if (display == EGL_NO_DISPLAY) {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
            display = EGL_NO_DISPLAY;
            return JNI_FALSE;
        }
    }
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_NONE};
    EGLConfig config;
    EGLint found = 0;
    if (!eglChooseConfig(display, attributes, &config, 1, &found) || found == 0) {
        return JNI_FALSE;
    }
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, size);
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    eglBindAPI(EGL_OPENGL_ES_API);
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
    if (surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display, surface, surface, context)) {
        release();
        return JNI_FALSE;
    }
    return JNI_TRUE;
}

// The renderer's name (GL_RENDERER), for the test's log.
JNIEXPORT jstring JNICALL Java_klondike_test_Egl_renderer(JNIEnv* env, jclass) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return env->NewStringUTF(name != nullptr ? name : "");
}

// The framebuffer's width x height pixels as 0xAARRGGBB ints, rows from the top; waits for the
// GPU.
JNIEXPORT jintArray JNICALL Java_klondike_test_Egl_readPixels(JNIEnv* env, jclass, jint width,
                                                              jint height) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<jint> argb(static_cast<size_t>(width) * height);
    for (jint y = 0; y < height; ++y) {
        const unsigned char* row = &rgba[static_cast<size_t>(height - 1 - y) * width * 4];
        for (jint x = 0; x < width; ++x) {
            const unsigned char* p = row + static_cast<size_t>(x) * 4;
            argb[static_cast<size_t>(y) * width + x] =
                static_cast<jint>(0xff000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    }
    jintArray out = env->NewIntArray(static_cast<jsize>(argb.size()));
    env->SetIntArrayRegion(out, 0, static_cast<jsize>(argb.size()), argb.data());
    return out;
}

// Destroys the context (as a phone does when the app pauses).
JNIEXPORT void JNICALL Java_klondike_test_Egl_release(JNIEnv*, jclass) {
    release();
}

}  // extern "C"
