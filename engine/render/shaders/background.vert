// The water behind everything: one triangle over the whole screen. The ray to the far
// plane, not divided by its w, runs straight across the screen, so the fragment shader
// gets each pixel's own ray by plain interpolation.
layout(location = 0) in vec2 corner;  // clip space

uniform mat4 inverseViewProjection;
uniform vec3 eye;

out vec3 ray;

void main() {
  vec4 far = inverseViewProjection * vec4(corner, 1.0, 1.0);
  ray = far.xyz - eye * far.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
