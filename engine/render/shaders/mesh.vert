// Meshes drawn many at a time: each instance brings its own model matrix.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in mat4 model;  // locations 3 to 6

uniform mat4 viewProjection;
uniform vec4 tint;

out vec3 worldPosition;
out vec3 worldNormal;
out vec4 baseColor;

void main() {
  vec4 world = model * vec4(position, 1.0);
  worldPosition = world.xyz;
  // Scenes scale objects evenly, so the model's own rotation part turns normals well
  // enough; the fragment shader renormalises.
  worldNormal = mat3(model) * normal;
  baseColor = color * tint;
  gl_Position = viewProjection * world;
}
