// Meshes drawn many at a time: each instance brings its own model matrix. The light is
// worked out per vertex: llvmpipe sets up every output of this shader for every triangle
// on the drawing thread, so fewer outputs buy frames.
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in mat4 model;  // locations 3 to 6

uniform mat4 viewProjection;
uniform vec4 tint;
uniform vec3 eye;
uniform vec3 lightDirection;  // the way the light travels, unit length
uniform vec3 lightColor;      // already times the intensity
uniform vec3 ambientColor;
uniform float fogDensity;  // fogColor and surfaceColor come with WaterColor
uniform float emission;
uniform float causticsStrength;  // 0 for meshes without the pattern

out vec4 shaded;  // lit and fogged screen colour, alpha
out vec3 water;   // scene x and z, caustics weight already faded by the fog

void main() {
  vec4 world = model * vec4(position, 1.0);
  // Scenes scale objects evenly, so the model's own rotation part turns normals well enough.
  vec3 n = normalize(mat3(model) * normal);
  vec4 base = color * tint;
  vec3 lit = base.rgb * (ambientColor + lightColor * max(dot(n, -lightDirection), 0.0));
  // Glowing things carry farther through the murk. The fog is mixed in here, not per
  // pixel: the fragment shader then only adds the caustics.
  vec3 toVertex = world.xyz - eye;
  float visibility = exp(-fogDensity * (1.0 - 0.5 * emission) * length(toVertex));
  vec3 onScreen = ToScreen(mix(lit, base.rgb, emission));
  shaded = vec4(mix(WaterColor(toVertex), onScreen, visibility), base.a);
  // The caustics fall from the surface on what faces up; dark things show them less.
  float caustics = causticsStrength * max(n.y, 0.0) * (1.0 - emission) *
                   dot(onScreen, vec3(0.3333));
  water = vec3(world.xz, caustics * visibility);
  gl_Position = viewProjection * world;
}
