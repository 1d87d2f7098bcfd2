// The water above the horizon: the part of the screen that looks up, as a fan of at most
// five corners (below it the clear has left the fog's colour, which is the water's there).
// The ray to the far plane, not divided by its w, runs straight across the screen, so the
// fragment shader gets each pixel's own ray by plain interpolation.
uniform vec2 corners[5];  // clip space
uniform mat4 inverseViewProjection;
uniform vec3 eye;

out vec3 ray;

void main() {
  vec2 corner = corners[gl_VertexID];
  vec4 far = inverseViewProjection * vec4(corner, 1.0, 1.0);
  ray = far.xyz - eye * far.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
