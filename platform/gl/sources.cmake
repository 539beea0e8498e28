# Sources of platform/gl/, the OpenGL renderer both the desktop (platform/sdl/)
# and the browser (platform/web/) draw with. The browser build compiles it for
# OpenGL ES 3.0 (CROWNLIFT_GL_ES) and adds the ES adaptations.
set(PLATFORM_GL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/render_gl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_batch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_shaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_atlas.cpp
)
set(PLATFORM_GL_ES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/gl_es.cpp
)
